// The Qt widget mapping on the offscreen platform: what the user does reaches the sink, what the
// runtime sends back is shown without coming back as an event.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hosts/qt/qt_host.h"

namespace {

// Records every event; typed characters can be refused or replaced.
class RecordingSink : public port::EventSink {
 public:
  std::vector<std::string> events;
  std::function<bool(char&)> onChar = [](char&) { return true; };

  void OnMouseMove(port::WindowId, int, int) override {}
  void OnMouseDown(port::WindowId, int, int, int) override {}
  void OnKeyDown(port::WindowId, int, unsigned) override {}
  void OnCloseRequest(port::WindowId) override {}
  void OnActivate(port::WindowId, bool) override {}
  void OnExpose(port::WindowId) override {}
  bool OnChar(port::WidgetId w, char& ch) override {
    events.push_back("char " + std::to_string(w) + " " + ch);
    return onChar(ch);
  }
  void OnClick(port::WidgetId w) override { events.push_back("click " + std::to_string(w)); }
  void OnCheck(port::WidgetId w, bool c) override {
    events.push_back("check " + std::to_string(w) + (c ? " on" : " off"));
  }
  void OnTextChanged(port::WidgetId w, const std::string& t) override {
    events.push_back("text " + std::to_string(w) + " " + t);
  }
  void OnUpDown(port::WidgetId w, int d) override {
    events.push_back("updown " + std::to_string(w) + " " + std::to_string(d));
  }
  void OnItemCheck(port::WidgetId w, int i, bool c) override {
    events.push_back("item " + std::to_string(w) + " " + std::to_string(i) + (c ? " on" : " off"));
  }
  void OnItemIndex(port::WidgetId w, int i) override {
    events.push_back("index " + std::to_string(w) + " " + std::to_string(i));
  }
  void OnPageChange(port::WidgetId w, int p) override {
    events.push_back("page " + std::to_string(w) + " " + std::to_string(p));
  }
  void OnFocus(port::WidgetId) override {}  // focus moves are not what these tests look at
};

class QtWidgetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "qt_widgets_test";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(argc, argv);
  }
  // Gone before the process's exit handlers run, which tear down Qt's own globals first.
  static void TearDownTestSuite() {
    delete application;
    application = nullptr;
  }
  void SetUp() override {
    host = std::make_unique<qthost::QtHost>(*application);
    host->SetSink(&sink);
    window = host->CreateWindow({Title(), 0, 0, 300, 200, port::kStyleDialog});
  }
  void TearDown() override {
    host->DestroyWindow(window);
    host.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static std::string Title() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
  port::WidgetId Make(port::WidgetKind kind, port::WidgetState state) {
    if (state.bounds.Empty()) state.bounds = {10, 10 + 30 * made++, 120, 21};
    return host->CreateWidget(window, 0, kind, state);
  }
  template <class W>
  std::vector<W*> All() {
    std::vector<W*> found;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowTitle() == QString::fromStdString(Title()))
        for (W* w : top->findChildren<W*>()) found.push_back(w);
    return found;
  }
  void ShowWindow() {
    host->ShowWindow(window, true);
    QApplication::processEvents();
  }

  static QApplication* application;
  std::unique_ptr<qthost::QtHost> host;
  RecordingSink sink;
  port::WindowId window = 0;
  int made = 0;
};
QApplication* QtWidgetsTest::application = nullptr;

TEST_F(QtWidgetsTest, TypedCharactersPassTheSinkWhichMayRefuseOrReplaceThem) {
  port::WidgetState s;
  s.maxLength = 4;
  const port::WidgetId id = Make(port::WidgetKind::Edit, s);
  ShowWindow();
  QLineEdit* edit = All<QLineEdit>().front();
  sink.onChar = [](char& ch) {
    if (ch == 'x') return false;
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return true;
  };
  QTest::keyClicks(edit, "a1x2b3");
  EXPECT_EQ(edit->text(), "A12B") << "refused, replaced, and held to the length limit";
  const std::string reported = "text " + std::to_string(id) + " A12B";
  EXPECT_NE(std::find(sink.events.begin(), sink.events.end(), reported), sink.events.end());
  EXPECT_EQ(std::count(sink.events.begin(), sink.events.end(), "char " + std::to_string(id) + " x"), 1);
}

TEST_F(QtWidgetsTest, StateFromTheRuntimeIsShownWithoutAnEcho) {
  port::WidgetState edit, box, list;
  const port::WidgetId e = Make(port::WidgetKind::Edit, edit);
  box.caption = "&Sound";
  const port::WidgetId b = Make(port::WidgetKind::CheckBox, box);
  list.items = {"one", "two", "three"};
  list.itemChecks = {false, false, false};
  list.bounds = {10, 100, 120, 60};
  const port::WidgetId l = Make(port::WidgetKind::CheckListBox, list);
  ShowWindow();
  sink.events.clear();

  edit.text = "42";
  box.checked = true;
  list.itemChecks = {true, false, true};
  list.itemIndex = 1;
  host->UpdateWidget(e, edit);
  host->UpdateWidget(b, box);
  host->UpdateWidget(l, list);
  QApplication::processEvents();
  EXPECT_TRUE(sink.events.empty()) << sink.events.front();
  EXPECT_EQ(All<QLineEdit>().front()->text(), "42");
  EXPECT_TRUE(All<QCheckBox>().front()->isChecked());
  QListWidget* w = All<QListWidget>().front();
  EXPECT_EQ(w->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(w->item(1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(w->currentRow(), 1);

  // The user's own changes are reported, once each.
  QTest::mouseClick(All<QCheckBox>().front(), Qt::LeftButton);
  EXPECT_EQ(sink.events, std::vector<std::string>{"check " + std::to_string(b) + " off"});
}

TEST_F(QtWidgetsTest, EnterAndEscPressTheDefaultAndCancelButtons) {
  port::WidgetState edit, ok, cancel;
  Make(port::WidgetKind::Edit, edit);
  ok.caption = "OK";
  ok.isDefault = true;
  cancel.caption = "Cancel";
  cancel.isCancel = true;
  const port::WidgetId o = Make(port::WidgetKind::Button, ok);
  const port::WidgetId c = Make(port::WidgetKind::Button, cancel);
  ShowWindow();
  QLineEdit* box = All<QLineEdit>().front();
  box->setFocus();
  sink.events.clear();
  QTest::keyClick(box, Qt::Key_Return);
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_EQ(sink.events, (std::vector<std::string>{"click " + std::to_string(o),
                                                   "click " + std::to_string(c)}));
}

TEST_F(QtWidgetsTest, ALabelsLetterFocusesTheControlMadeAfterIt) {
  port::WidgetState label, edit;
  label.caption = "&New Password:";
  Make(port::WidgetKind::Label, label);
  Make(port::WidgetKind::Edit, edit);
  label.caption = "Plain";
  Make(port::WidgetKind::Label, label);
  Make(port::WidgetKind::Edit, edit);
  ShowWindow();
  const std::vector<QLineEdit*> edits = All<QLineEdit>();
  ASSERT_EQ(edits.size(), 2u);
  edits[1]->setFocus();
  QApplication::processEvents();
  QTest::keyClick(edits[1]->window(), Qt::Key_N, Qt::AltModifier);
  QApplication::processEvents();
  EXPECT_TRUE(edits[0]->hasFocus());
  // A label without a control to focus shows no '&'.
  bool plainShown = false;
  for (QLabel* l : All<QLabel>()) plainShown |= l->text() == "Plain";
  EXPECT_TRUE(plainShown);
}

}  // namespace
