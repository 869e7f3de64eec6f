// The program's own dialogs as Qt shows them on the offscreen platform: every text fits the
// control that shows it (run once as is and once with QT_SCALE_FACTOR=2), and the edit boxes
// hold 8-bit text typed as Unicode.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "dialogs/editpass.h"
#include "dialogs/password.h"
#include "dialogs/setup.h"
#include "dialogs/splash.h"
#include "hosts/qt/qt_host.h"
#include "runtime/application.h"
#include "runtime/host_access.h"

namespace {

class CountingHost : public qthost::QtHost {
 public:
  using QtHost::QtHost;
  int beeps = 0;
  void Beep() override { ++beeps; }
};

class QtDialogsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "qt_dialogs_test";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    application = new QApplication(argc, argv);
  }
  static void TearDownTestSuite() {
    delete application;
    application = nullptr;
  }
  void SetUp() override {
    char tmpl[] = "/tmp/zindle-qt-dialogs-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir = tmpl;
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    host = std::make_unique<CountingHost>(*application);
    rt::SetHost(host.get());
    host->SetSink(&rt::Application());
  }
  void TearDown() override {
    rt::Application().Reset();
    rt::SetHost(nullptr);
    host.reset();
    std::filesystem::remove_all(dir);
  }

  static QWidget* Window(const char* caption) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowTitle() == QLatin1String(caption)) return top;
    return nullptr;
  }
  // Typed as a keyboard delivers characters: one key event each, carrying its text.
  static void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &press);
      QApplication::sendEvent(widget, &release);
    }
  }
  static void Settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  // The text a label shows, without its markup.
  static QString Plain(const QLabel* label) {
    if (label->textFormat() != Qt::RichText) return label->text();
    QTextDocument doc;
    doc.setHtml(label->text());
    return doc.toPlainText();
  }

  // Every text of the window's shown controls lies inside the control, in the control's font.
  static void ExpectTextsFit(QWidget* window) {
    ASSERT_NE(window, nullptr);
    for (QLabel* label : window->findChildren<QLabel*>()) {
      if (!label->isVisibleTo(window) || !label->pixmap().isNull()) continue;
      const QString text = Plain(label);
      SCOPED_TRACE(text.toStdString());
      const QFontMetrics fm(label->font());
      const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
      const QRect needed = fm.boundingRect(QRect(0, 0, label->width(), 1 << 20), flags, text);
      EXPECT_LE(needed.width(), label->width());
      EXPECT_LE(needed.height(), label->height());
      EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry())) << "inside its parent";
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
      if (!button->isVisibleTo(window)) continue;
      SCOPED_TRACE(button->text().toStdString());
      QStyleOptionButton opt;
      opt.initFrom(button);
      const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
      const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
      QString text = button->text();
      text.remove(QLatin1Char('&'));
      // Clear of the frame by a few pixels on each side, not filling it.
      EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(text) + icon + 6, contents.width());
    }
    for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
      if (!box->isVisibleTo(window)) continue;
      SCOPED_TRACE(box->text().toStdString());
      QStyleOptionButton opt;
      opt.initFrom(box);
      const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box);
      QString text = box->text();
      text.remove(QLatin1Char('&'));
      const QFontMetrics fm(box->font());
      EXPECT_LE(fm.horizontalAdvance(text), contents.width());
      EXPECT_LE(fm.height(), box->height());
    }
  }

  static QApplication* application;
  std::unique_ptr<CountingHost> host;
  std::string dir;
};
QApplication* QtDialogsTest::application = nullptr;

TEST_F(QtDialogsTest, EveryTextFitsItsControl) {
  dialogs::TFormSetup setup;
  setup.Show();
  Settle();
  {
    SCOPED_TRACE("General");
    ExpectTextsFit(Window("Setup"));
  }
  setup.PageControl1.SetActivePage(&setup.TabSheet2);
  Settle();
  {
    SCOPED_TRACE("Scenes");
    ExpectTextsFit(Window("Setup"));
  }
  setup.Hide();
  for (auto make : {+[]() -> std::unique_ptr<rt::TForm> { return std::make_unique<dialogs::TFormPassword>(); },
                    +[]() -> std::unique_ptr<rt::TForm> { return std::make_unique<dialogs::TFormEditPass>(); },
                    +[]() -> std::unique_ptr<rt::TForm> { return std::make_unique<dialogs::TFormSplash>(); }}) {
    std::unique_ptr<rt::TForm> form = make();
    SCOPED_TRACE(form->Caption);
    form->Show();
    Settle();
    ExpectTextsFit(Window(form->Caption.c_str()));
  }
}

TEST_F(QtDialogsTest, ThePasswordLabelsUnderlineTheirLetters) {
  dialogs::TFormEditPass change;
  dialogs::TFormPassword prompt;
  change.Show();
  prompt.Show();
  Settle();
  struct Case {
    const char* window;
    const char* letter;
  } cases[] = {{"Passwords", "<u>C</u>"}, {"Passwords", "<u>N</u>"}, {"Passwords", "<u>V</u>"},
               {"Security", "<u>P</u>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    const QLabel* found = nullptr;
    for (QLabel* label : Window(c.window)->findChildren<QLabel*>())
      if (label->text().contains(QLatin1String(c.letter))) found = label;
    ASSERT_NE(found, nullptr);
    // The underline lies below the baseline: the label must hold the font's whole height.
    EXPECT_GE(found->height(), QFontMetrics(found->font()).height());
  }
}

TEST_F(QtDialogsTest, ThePromptsMessageTakesTwoLines) {
  dialogs::TFormPassword prompt;
  prompt.Show();
  Settle();
  const QLabel* message = nullptr;
  for (QLabel* label : Window("Security")->findChildren<QLabel*>())
    if (label->text().startsWith(QLatin1String("You are about"))) message = label;
  ASSERT_NE(message, nullptr);
  const QFontMetrics fm(message->font());
  const QRect needed = fm.boundingRect(QRect(0, 0, message->width(), 1 << 20), Qt::TextWordWrap, message->text());
  EXPECT_EQ((needed.height() + fm.leading()) / fm.lineSpacing(), 2);
  EXPECT_LE(message->geometry().bottom(), 64 - 2) << "clear of \"Password:\" at 64";
}

TEST_F(QtDialogsTest, TheSceneListShows13RowsOf13PixelsAndPaintsEachRowInsideItself) {
  dialogs::TFormSetup setup;
  setup.Show();
  setup.PageControl1.SetActivePage(&setup.TabSheet2);
  Settle();
  QListWidget* list = Window("Setup")->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count(), 19);
  for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->visualItemRect(list->item(i)).height(), 13) << i;
  EXPECT_EQ(list->viewport()->height() / 13, 13);

  // Each row painted into the middle band of an image three rows high and wider than the list:
  // nothing may land outside the band.
  const int width = list->viewport()->width();
  const QRect band(0, 13, width, 13);
  for (int i = 0; i < list->count(); ++i) {
    SCOPED_TRACE(list->item(i)->text().toStdString());
    QImage image(width + 60, 39, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
      QPainter painter(&image);
      QStyleOptionViewItem option;
      option.initFrom(list->viewport());
      option.widget = list;
      option.font = list->font();
      option.rect = band;
      option.state |= i == 0 ? QStyle::State_Selected : QStyle::State_None;
      list->itemDelegate()->paint(&painter, option, list->model()->index(i, 0));
    }
    int outside = 0, inside = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qAlpha(image.pixel(x, y)) != 0) (band.contains(x, y) ? inside : outside) += 1;
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
  }
}

TEST_F(QtDialogsTest, AClickOnARowsCheckBoxTurnsItAndOnItsCaptionOnlySelects) {
  dialogs::TFormSetup setup;
  setup.Show();
  setup.PageControl1.SetActivePage(&setup.TabSheet2);
  Settle();
  QListWidget* list = Window("Setup")->findChild<QListWidget*>();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(setup.ListBox1.Checked(2));
  const QRect row = list->visualItemRect(list->item(2));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.x() + 8, row.center().y()));
  EXPECT_FALSE(setup.ListBox1.Checked(2));
  EXPECT_EQ(setup.ListBox1.ItemIndex(), 2);
  const QRect other = list->visualItemRect(list->item(4));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(other.x() + 80, other.center().y()));
  EXPECT_TRUE(setup.ListBox1.Checked(4));
  EXPECT_EQ(setup.ListBox1.ItemIndex(), 4);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_FALSE(setup.ListBox1.Checked(4)) << "the space bar turns the selected item";
}

TEST_F(QtDialogsTest, TheGroupCaptionSitsOnItsFrame) {
  dialogs::TFormSetup setup;
  setup.Show();
  Settle();
  QGroupBox* group = Window("Setup")->findChild<QGroupBox*>();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->title(), "Screen");
  const QImage image = group->grab().toImage();
  const qreal dpr = image.devicePixelRatio();
  // The frame's top line: the first row, at the right where no caption is, that differs from
  // the row above the frame.
  const int x = image.width() - static_cast<int>(8 * dpr);
  int frame = -1;
  for (int y = 1; y < image.height() && frame < 0; ++y)
    if (image.pixel(x, y) != image.pixel(x, 0)) frame = y;
  ASSERT_GE(frame, 0);
  // The caption's ink, in the first line's rows.
  int inkTop = -1, inkBottom = -1;
  const int line = static_cast<int>(QFontMetrics(group->font()).height() * dpr);
  for (int y = 0; y < line; ++y)
    for (int cx = static_cast<int>(10 * dpr); cx < static_cast<int>(30 * dpr); ++cx)
      if (qGray(image.pixel(cx, y)) < 100) {
        if (inkTop < 0) inkTop = y;
        inkBottom = y;
      }
  ASSERT_GE(inkTop, 0);
  EXPECT_GT(frame, inkTop);
  EXPECT_LT(frame, inkBottom);
}

TEST_F(QtDialogsTest, PasswordBoxesTakeLatin1InUpperCaseAndRefuseTheRestWithTheBeep) {
  dialogs::TFormPassword prompt;
  prompt.Show();
  Settle();
  QLineEdit* box = Window("Security")->findChild<QLineEdit*>();
  ASSERT_NE(box, nullptr);
  box->setFocus();
  TypeText(box, QString::fromUtf8("é\u03c9ßÿa€"));
  EXPECT_EQ(prompt.EditPassword.Text(), "\xC9\xDF\xFF" "A");
  EXPECT_EQ(box->text(), QString::fromUtf8("ÉßÿA"));
  EXPECT_EQ(host->beeps, 2) << "omega and the euro sign";
  // 32 characters, not 32 bytes of some encoding.
  prompt.EditPassword.SetText("");
  TypeText(box, QString(40, QChar(0xE9)));
  EXPECT_EQ(prompt.EditPassword.Text(), std::string(32, '\xC9'));
  // Pasted text: what lies beyond Latin-1 goes, with the beep.
  prompt.EditPassword.SetText("");
  host->beeps = 0;
  box->insert(QString::fromUtf8("x\u03c9y"));
  EXPECT_EQ(prompt.EditPassword.Text(), "XY");
  EXPECT_EQ(box->text(), "XY");
  EXPECT_EQ(host->beeps, 1);
}

TEST_F(QtDialogsTest, UpAndDownInTheDelayBoxStepTheDelay) {
  dialogs::TFormSetup setup;
  setup.Show();
  Settle();
  QLineEdit* box = Window("Setup")->findChild<QLineEdit*>();
  ASSERT_NE(box, nullptr);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Up);
  QTest::keyClick(box, Qt::Key_Up);
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(setup.UpDown1.Position(), 6) << "from the default 5";
  EXPECT_EQ(box->text(), "6");
}

TEST_F(QtDialogsTest, AFreedWindowIsGoneAtOnce) {
  {
    dialogs::TFormSplash splash;
    splash.Show();
    Settle();
    ASSERT_NE(Window("FormSplash"), nullptr);
    splash.Hide();
  }
  // No event loop runs between the free and this look.
  EXPECT_EQ(Window("FormSplash"), nullptr);
}

}  // namespace
