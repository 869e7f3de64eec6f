// The setup dialog on the fake host: what it shows from the settings file and what it saves.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/editpass.h"
#include "dialogs/setup.h"
#include "dialogs_fixture.h"
#include "util/ini_file.h"
#include "util/settings.h"

namespace {

using dialogs::TFormSetup;

// Opens the setup dialog over a chosen settings file, works its controls through the fake host's
// events and checks what the widgets show and what a fresh read of the file holds. Open creates
// the form through the application and shows it without a modal loop; a test that needs a modal
// result hides it again and passes it to RunModal. A settings file has to be written before Open
// for the controls to show it. Loops that reopen the dialog call Application().Reset() between
// passes, and TearDown clears the global form pointer before the application is reset.
class SetupTest : public dialogs_test::DialogFixture {
 protected:
  void Open() {
    rt::Application().CreateForm(dialogs::FormSetup);
    form = dialogs::FormSetup;
    form->Show();
  }
  void TearDown() override {
    dialogs::FormSetup = nullptr;
    DialogFixture::TearDown();
  }
  std::optional<std::string> Stored(const char* section, const char* key) const {
    return utils::LoadIniFile(IniPath()).Get(section, key);
  }
  // One character per scene, in scene order, with - for a scene that has no entry, so a save that
  // leaves one out cannot equal a string of 0s and 1s.
  std::string StoredScenes() const {
    std::string flags;
    for (int i = 0; i < dialogs::kSceneCount; ++i)
      flags += Stored("Scenes", std::to_string(i).c_str()).value_or("-");
    return flags;
  }
  std::string ListChecks() {
    std::string flags;
    for (bool on : Shown(form->ListBox1).itemChecks) flags += on ? '1' : '0';
    return flags;
  }
  void Uncheck(int item) { host.Sink().OnItemCheck(form->ListBox1.Handle(), item, false); }
  void Check(int item) { host.Sink().OnItemCheck(form->ListBox1.Handle(), item, true); }
  void Arrow(int delta) { host.Sink().OnUpDown(form->UpDown1.Handle(), delta); }

  TFormSetup* form = nullptr;
};

TEST_F(SetupTest, WithNoSettingsFileTheDefaultsShow) {
  Open();
  EXPECT_EQ(host.windows.at(form->Handle()).definition.caption, "Setup");
  EXPECT_TRUE(Shown(form->CheckBox1).checked);
  EXPECT_EQ(Shown(form->Edit1).text, "5");
  EXPECT_EQ(form->UpDown1.Position(), 5);
  EXPECT_TRUE(Shown(form->Edit1).enabled);
  EXPECT_TRUE(Shown(form->UpDown1).enabled);
  EXPECT_TRUE(Shown(form->CheckBox2).checked);
  EXPECT_FALSE(Shown(form->CheckBox3).checked);
  EXPECT_FALSE(Shown(form->BtnPassword).enabled);
  EXPECT_TRUE(Shown(form->CheckSnibbet).checked);
  EXPECT_EQ(ListChecks(), std::string(19, '1'));
  EXPECT_EQ(Shown(form->ListBox1).itemIndex, 0);
  EXPECT_EQ(Shown(form->ListBox1).items.front(), "Zindle jumping");
  EXPECT_EQ(Shown(form->ListBox1).items.back(), "Brovin-in-a-box");
  EXPECT_EQ(Shown(form->PageControl1).activePage, 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir)) << "showing writes nothing";
  // No default or cancel button: Enter and Esc press nothing that is not focused.
  for (const rt::TButton* b : {&form->BtnOK, &form->Button3, &form->BtnApply, &form->BtnPassword})
    EXPECT_FALSE(Shown(*b).isDefault || Shown(*b).isCancel) << b->Name;
}

TEST_F(SetupTest, WhatIsStoredShowsAndIsSavedBackByOk) {
  // Each scene value tests the reading: 2 and -1 show as checked, 0 and 256 as unchecked (the low
  // byte of 256 is 0), and x as checked, like the scenes with no entry. SOUND=2 shows unchecked
  // and is saved as 0.
  WriteIni("[ZINDLE]\nBLANK=0\nDELAY=100\nSOUND=2\nUsePassword=1\nBye=0\n"
           "[Scenes]\n0=2\n1=0\n2=256\n3=-1\n4=x\n");
  Open();
  EXPECT_FALSE(Shown(form->CheckBox1).checked);
  EXPECT_EQ(Shown(form->Edit1).text, "60");  // 100 is brought within 0 to 60
  EXPECT_FALSE(Shown(form->Edit1).enabled);
  EXPECT_FALSE(Shown(form->UpDown1).enabled);
  EXPECT_FALSE(Shown(form->CheckBox2).checked);
  EXPECT_TRUE(Shown(form->CheckBox3).checked);
  EXPECT_TRUE(Shown(form->BtnPassword).enabled);
  EXPECT_FALSE(Shown(form->CheckSnibbet).checked);
  EXPECT_EQ(ListChecks(), "1001111111111111111");
  Click(form->BtnOK);
  EXPECT_EQ(form->ModalResult, rt::mrOk);
  EXPECT_EQ(Stored("ZINDLE", "BLANK"), "0");
  EXPECT_EQ(Stored("ZINDLE", "DELAY"), "60");  // saved while the box is disabled
  EXPECT_EQ(Stored("ZINDLE", "SOUND"), "0");
  EXPECT_EQ(Stored("ZINDLE", "UsePassword"), "1");
  EXPECT_EQ(Stored("ZINDLE", "Bye"), "0");
  EXPECT_EQ(StoredScenes(), "1001111111111111111");
}

// Only some characters are refused, so the box can hold text that is no valid delay. 75 becomes
// 60, while 4.5, -3 and the eleven-digit number, which does not fit 32 bits, give 0. In 1a2 the a
// is refused with a beep, leaving 12.
TEST_F(SetupTest, TheDelaySavedIsThePositionNeverTheText) {
  struct Case {
    const char* keys;  // typed into the emptied box; '\b' is Backspace
    const char* text;  // what the box then shows
    int saved;
    int beeps;
  } cases[] = {
      {"75", "75", 60, 0},   {"", "", 0, 0},       {"7", "7", 7, 0},      {"1a2", "12", 12, 1},
      {"x", "", 0, 1},       {"-3", "-3", 0, 0},   {"-", "-", 0, 0},      {"4.5", "4.5", 0, 0},
      {"99999999999", "99999999999", 0, 0},        {"30\b", "3", 3, 0},   {"$1F", "$1", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.keys + "'");
    // The pass before saved its own delay; without the file the box opens at 5, a single character
    // that one Backspace removes.
    std::filesystem::remove(IniPath());
    Open();
    host.beeps = 0;
    Type(form->Edit1, "\b");  // empties the "5"
    Type(form->Edit1, c.keys);
    EXPECT_EQ(Shown(form->Edit1).text, c.text);
    EXPECT_EQ(host.beeps, c.beeps);
    Click(form->BtnApply);
    EXPECT_EQ(Stored("ZINDLE", "DELAY"), std::to_string(c.saved));
    rt::Application().Reset();
  }
}

// Rows start at and next to each end: a wrapping control would turn 60 into 0 and 0 into 60.
TEST_F(SetupTest, TheArrowsStepWithinZeroToSixtyWithoutWrapping) {
  struct Case {
    int stored;
    int delta;
    int shown;
  } cases[] = {{60, +1, 60}, {0, -1, 0}, {59, +1, 60}, {1, -1, 0}, {5, +1, 6}, {5, -1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.delta));
    WriteIni("[ZINDLE]\nDELAY=" + std::to_string(c.stored) + "\n");
    Open();
    Arrow(c.delta);
    EXPECT_EQ(form->UpDown1.Position(), c.shown);
    EXPECT_EQ(Shown(form->Edit1).text, std::to_string(c.shown));
    rt::Application().Reset();
  }
}

// Typing 75 leaves the text at 75 but the position at 60, so the arrow gives 59 and not 74.
// Emptying the box then sets the position to 0, and the next arrow gives 1.
TEST_F(SetupTest, AnArrowAfterTypedTextStepsFromTheClampedPosition) {
  Open();
  Type(form->Edit1, "\b75");
  Arrow(-1);
  EXPECT_EQ(Shown(form->Edit1).text, "59");
  Type(form->Edit1, "\b\b");
  Arrow(+1);
  EXPECT_EQ(Shown(form->Edit1).text, "1");
}

TEST_F(SetupTest, UpAndDownInTheDelayBoxStepAsTheArrowsDo) {
  WriteIni("[ZINDLE]\nDELAY=59\n");
  Open();
  const auto key = [&](int delta) { host.Sink().OnUpDown(form->Edit1.Handle(), delta); };
  key(+1);
  EXPECT_EQ(Shown(form->Edit1).text, "60");
  key(+1);
  EXPECT_EQ(Shown(form->Edit1).text, "60");
  Type(form->Edit1, "\b\b75");
  key(-1);
  EXPECT_EQ(Shown(form->Edit1).text, "59") << "from the clamped position, as an arrow";
  EXPECT_EQ(form->UpDown1.Position(), 59);
  // With the delay off the box and arrows are disabled, and the keys do nothing.
  host.Sink().OnCheck(form->CheckBox1.Handle(), false);
  key(-1);
  EXPECT_EQ(form->UpDown1.Position(), 59);
}

TEST_F(SetupTest, TheCheckBoxesEnableTheirDependants) {
  Open();
  host.Sink().OnCheck(form->CheckBox1.Handle(), false);
  EXPECT_FALSE(Shown(form->Edit1).enabled);
  EXPECT_FALSE(Shown(form->UpDown1).enabled);
  EXPECT_TRUE(Shown(form->LabelDelay).enabled);
  Arrow(+1);  // a disabled control takes no input
  EXPECT_EQ(form->UpDown1.Position(), 5);
  host.Sink().OnCheck(form->CheckBox1.Handle(), true);
  EXPECT_TRUE(Shown(form->Edit1).enabled);
  host.Sink().OnCheck(form->CheckBox3.Handle(), true);
  EXPECT_TRUE(Shown(form->BtnPassword).enabled);
  host.Sink().OnCheck(form->CheckBox3.Handle(), false);
  EXPECT_FALSE(Shown(form->BtnPassword).enabled);
}

// BtnNone leaves scene one checked, since the dialog does not allow an empty list, so pressing it
// brings no warning.
TEST_F(SetupTest, SelectMinimalThenOkKeepsSceneOneAlone) {
  Open();
  Click(form->BtnNone);
  EXPECT_EQ(ListChecks(), "1000000000000000000");
  Click(form->BtnOK);
  EXPECT_EQ(StoredScenes(), "1000000000000000000");
  Click(form->BtnAll);
  EXPECT_EQ(ListChecks(), std::string(19, '1'));
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(SetupTest, UncheckingTheLastSceneWarnsAndChecksSceneOne) {
  // First, middle and last item. With 0 it is scene one itself that is unchecked and must come
  // back checked.
  for (int last : {0, 4, 18}) {
    SCOPED_TRACE(last);
    Open();
    host.messages.clear();
    for (int i = 0; i < 19; ++i)
      if (i != last) Uncheck(i);
    EXPECT_TRUE(host.messages.empty());
    // Scrolled down first, so that the return of the list to the top can be seen.
    form->ListBox1.SetTopIndex(10);
    Uncheck(last);
    EXPECT_EQ(Warnings(), std::vector<std::string>{dialogs::kOneSceneWarning});
    EXPECT_EQ(ListChecks(), "1000000000000000000");
    EXPECT_EQ(form->ListBox1.TopIndex(), 0);
    EXPECT_EQ(Shown(form->ListBox1).topIndex, 0);
    rt::Application().Reset();
  }
}

TEST_F(SetupTest, ApplyThenCancelKeepsWhatApplySaved) {
  Open();
  // Open has already shown the form, so it is hidden before ShowModal shows it again.
  form->Hide();
  // The sound is turned off, applied and turned on again before Cancel. A stored 0 means that
  // Cancel neither saves the later change nor takes back the applied one.
  const int result = RunModal(*form, {[&] { host.Sink().OnCheck(form->CheckBox2.Handle(), false); },
                                      [&] { Click(form->BtnApply); },
                                      [&] { EXPECT_TRUE(form->Visible()); },
                                      [&] { host.Sink().OnCheck(form->CheckBox2.Handle(), true); },
                                      [&] { Click(form->Button3); }});
  EXPECT_EQ(result, rt::mrCancel);
  EXPECT_EQ(Stored("ZINDLE", "SOUND"), "0");
}

// Apply and OK both fail to write but differ in what follows: Apply keeps the dialog open until
// Cancel, OK closes it with mrOk. One error comes from each.
TEST_F(SetupTest, ARefusedWriteShowsTheErrorOkStillClosesApplyStaysOpen) {
  MakeIniReadOnly();
  const std::string before = Ini();
  Open();
  form->Hide();
  const int applied = RunModal(*form, {[&] { Click(form->BtnApply); },
                                       [&] {
                                         EXPECT_TRUE(form->Visible());
                                         Click(form->Button3);
                                       }});
  EXPECT_EQ(applied, rt::mrCancel);
  EXPECT_EQ(RunModal(*form, {[&] { Click(form->BtnOK); }}), rt::mrOk);
  const std::string error = "Unable to write to " + IniPath() + ": Permission denied";
  EXPECT_EQ(Errors(), (std::vector<std::string>{error, error}));
  EXPECT_EQ(Ini(), before);
}

TEST_F(SetupTest, PasswordOpensTheChangeDialogWhoseStoreCancelDoesNotUndo) {
  // UsePassword=1 enables the button; disabled, it would ignore the click and no change dialog
  // would open.
  WriteIni("[ZINDLE]\nUsePassword=1\n");
  Open();
  form->Hide();
  bool changeShown = false;
  // The second step runs while the change dialog is open over the setup dialog, and the third
  // after it has gone. EditCurrent is left empty because no password is stored yet.
  const int result = RunModal(*form, {[&] { Click(form->BtnPassword); },
                                      [&] {
                                        ASSERT_NE(dialogs::FormEditPass, nullptr);
                                        changeShown = dialogs::FormEditPass->Visible();
                                        Type(dialogs::FormEditPass->EditNew, "abc");
                                        Type(dialogs::FormEditPass->EditVerify, "abc");
                                        Enter(*dialogs::FormEditPass);
                                      },
                                      [&] {
                                        EXPECT_EQ(dialogs::FormEditPass, nullptr);
                                        Click(form->Button3);
                                      }});
  EXPECT_TRUE(changeShown);
  EXPECT_EQ(result, rt::mrCancel);
  EXPECT_TRUE(utils::CheckPassword("ABC"));
}

}  // namespace
