// The password prompt and the password change dialog on the fake host.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/editpass.h"
#include "dialogs/password.h"
#include "dialogs_fixture.h"
#include "util/settings.h"

namespace {

using dialogs::TFormEditPass;
using dialogs::TFormPassword;

// Plays a user against the password prompt and the password change dialog on the fake host, then
// checks the modal result, beeps, messages and stored password. Where a stored password matters,
// the test first writes the settings file, then gives RunModal its steps, which run one after
// another while the form is open, so each step sees what the earlier ones did. Keys and clicks
// enter through the host's event sink, so the dialogs' own upper-casing, length limit and default
// buttons take part. Each test has a new settings directory, but the cases of a loop share it.
class PasswordPromptTest : public dialogs_test::DialogFixture {};

// A refused entry and a cancelled prompt both give mrCancel, so the beep count tells them apart:
// BEA with OK gives mrCancel and one beep, BEAD with Esc gives mrCancel and none.
TEST_F(PasswordPromptTest, OnlyTheStoredPasswordConfirmedGivesOk) {
  enum class Close { OkButton, Enter, CancelButton, Esc, CloseBox };
  struct Case {
    const char* stored;  // nullptr: no password
    const char* typed;
    Close close;
    int result;
    int beeps;
  } cases[] = {
      {"BEAD", "BEAD", Close::Enter, rt::mrOk, 0},
      {"BEAD", "bead", Close::OkButton, rt::mrOk, 0},  // typed in lower case, entered in upper
      {"BEAD", "", Close::Enter, rt::mrCancel, 1},
      {"BEAD", "BEA", Close::OkButton, rt::mrCancel, 1},
      {"BEAD", "BEADS", Close::Enter, rt::mrCancel, 1},
      {"BEAD", "BEAD", Close::CancelButton, rt::mrCancel, 0},
      {"BEAD", "BEAD", Close::Esc, rt::mrCancel, 0},
      {"BEAD", "BEAD", Close::CloseBox, rt::mrCancel, 0},
      {"bead", "bead", Close::Enter, rt::mrCancel, 1},  // a lower-case password cannot be typed
      {nullptr, "", Close::Enter, rt::mrOk, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " / '" + c.typed + "' / " +
                 std::to_string(static_cast<int>(c.close)));
    // The file left by the previous case is still there, so a case without a password has to
    // delete it.
    if (c.stored) StoreOldFormPassword(c.stored); else std::filesystem::remove(IniPath());
    host.beeps = 0;
    TFormPassword form;
    // Typing and closing are separate steps, so the closing key meets the finished entry. The
    // lambdas may hold c and form by reference because RunModal returns before either goes out of
    // scope.
    const int result = RunModal(form, {
        [&] { Type(form.EditPassword, c.typed); },
        [&] {
          switch (c.close) {
            case Close::OkButton: Click(form.BitBtn1); break;
            case Close::Enter: Enter(form); break;
            case Close::CancelButton: Click(form.BitBtn2); break;
            case Close::Esc: Esc(form); break;
            case Close::CloseBox: CloseBox(form); break;
          }
        }});
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(host.beeps, c.beeps);
    EXPECT_TRUE(host.messages.empty()) << "a wrong entry shows no message";
    EXPECT_FALSE(form.Visible());
  }
}

// One form is shown twice, as its reuse is what is tested. Had WRONG stayed in the box, the second
// entry would read WRONGBEAD and give mrCancel instead of mrOk.
TEST_F(PasswordPromptTest, EveryShowingStartsEmptyWithTheFocusInTheBox) {
  StoreOldFormPassword("BEAD");
  TFormPassword form;
  std::string seen;
  EXPECT_EQ(RunModal(form, {[&] { Type(form.EditPassword, "wrong"); }, [&] { Enter(form); }}),
            rt::mrCancel);
  // The second showing: nothing of the first entry, and typing goes to the box.
  EXPECT_EQ(RunModal(form, {[&] {
                               seen = Shown(form.EditPassword).text;
                               EXPECT_EQ(host.focusedWidget, form.EditPassword.Handle());
                               EXPECT_TRUE(form.EditPassword.Focused());
                               Type(form.EditPassword, "bead");
                             },
                             [&] { Enter(form); }}),
            rt::mrOk);
  EXPECT_EQ(seen, "");
}

TEST_F(PasswordPromptTest, TheBoxTakes32UpperCaseCharactersShownAsStars) {
  TFormPassword form;
  form.Show();
  // 38 characters are offered: 26 letters, 10 digits and 2 signs. The first 32 fit, which are the
  // letters and 012345, and the rest are dropped.
  Type(form.EditPassword, "abcdefghijklmnopqrstuvwxyz0123456789!?");
  EXPECT_EQ(form.EditPassword.Text(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_EQ(Shown(form.EditPassword).maxLength, 32);
  EXPECT_TRUE(Shown(form.EditPassword).password);
  // Text that reaches the box by other ways (pasted) obeys the same rules.
  host.Sink().OnTextChanged(form.EditPassword.Handle(), std::string(40, 'q'));
  // A pasted text skips the per-character offer and the host's limit, so the form itself must
  // capitalise it and cut 40 characters to 32.
  EXPECT_EQ(form.EditPassword.Text(), std::string(32, 'Q'));
}

TEST_F(PasswordPromptTest, OkIsTheDefaultAndCancelTheCancelButton) {
  TFormPassword form;
  form.Show();
  EXPECT_EQ(host.windows.at(form.Handle()).definition.caption, "Security");
  EXPECT_TRUE(Shown(form.BitBtn1).isDefault);
  EXPECT_FALSE(Shown(form.BitBtn1).isCancel);
  EXPECT_TRUE(Shown(form.BitBtn2).isCancel);
  EXPECT_EQ(Shown(form.BitBtn1).caption, "OK");
  EXPECT_EQ(Shown(form.BitBtn2).caption, "Cancel");
  EXPECT_EQ(Shown(form.Label1).caption, "&Password:");
  // OK carries a two-image glyph, the icon is a 32 x 32 picture.
  EXPECT_EQ(Shown(form.BitBtn1).image.width, 36);
  EXPECT_EQ(Shown(form.Image1).image.width, 32);
  EXPECT_EQ(Shown(form.Image1).image.height, 32);
  // The padlock's white background is see-through; the padlock itself is opaque.
  const rt::Surface& padlock = form.Image1.Picture();
  EXPECT_EQ(padlock.At(0, 0) >> 24, 0u);
  EXPECT_EQ(padlock.At(31, 31) >> 24, 0u);
  EXPECT_EQ(padlock.At(16, 20) >> 24, 0xFFu);
}

// Latin-1 capitals lie 0x20 below their small letters, so 0xE9 becomes 0xC9. The exceptions need
// their own rows: 0xF7 is a sign inside the letter range, and the capitals of 0xFF and 0xB5 lie
// outside Latin-1, so these bytes must come back unchanged.
TEST(UpperCaseChar, EveryLatin1LetterWithALatin1CapitalAndNothingElse) {
  struct Case {
    unsigned char in, out;
  } cases[] = {
      {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {'{', '{'}, {'`', '`'},
      {0xE9, 0xC9},  // e acute
      {0xE0, 0xC0}, {0xFE, 0xDE}, {0xF8, 0xD8}, {0xC9, 0xC9},
      {0xF7, 0xF7},  // division sign
      {0xDF, 0xDF},  // sharp s
      {0xFF, 0xFF},  // y diaeresis
      {0xB5, 0xB5},  // micro sign
      {0xAA, 0xAA}, {0xD7, 0xD7}, {0x9A, 0x9A},
  };
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<unsigned char>(rt::UpperCaseChar(static_cast<char>(c.in))), c.out)
        << std::hex << int{c.in};
}

TEST_F(PasswordPromptTest, Latin1LettersAreUpperCasedAndCountAsOneCharacterEach) {
  TFormPassword form;
  form.Show();
  Type(form.EditPassword, "caf\xE9 stra\xDF\xE9 \xFF");
  EXPECT_EQ(form.EditPassword.Text(), "CAF\xC9 STRA\xDF\xC9 \xFF");
  Type(form.EditPassword, std::string(40, '\xE9'));
  EXPECT_EQ(form.EditPassword.Text().size(), 32u);
  host.Sink().OnTextChanged(form.EditPassword.Handle(), std::string(33, '\xF6'));
  EXPECT_EQ(form.EditPassword.Text(), std::string(32, '\xD6'));
  // The corrected text must also go back to the widget, or the host would go on showing the small
  // letters it reported.
  EXPECT_EQ(Shown(form.EditPassword).text, form.EditPassword.Text());
}

TEST_F(PasswordPromptTest, ALatin1PasswordTypedInLowerCaseMatchesAndAsciiDigestsStillVerify) {
  // Stored in upper case, as the boxes deliver it; typed in lower case.
  StoreOldFormPassword("\xC9T\xC9");
  // The same form serves both halves. It was made before the digest was written, so the second
  // mrOk shows that the stored password is read afresh and not kept from construction.
  TFormPassword form;
  int result = RunModal(form, {[&] { Type(form.EditPassword, "\xE9t\xE9"); },
                               [&] { Enter(form); }});
  EXPECT_EQ(result, rt::mrOk);
  // A digest stored before for an ASCII password: PBKDF2-HMAC-SHA-256 of "WOBBIN", salt 00..0f,
  // 1000 rounds.
  WriteIni("[ZINDLE]\nPASSWORD=009e604a6e419cd6a010ed980eea3d8a:1000:"
           "52f85cfd45dde97a8cd78d5bd3d7a0626bcf96dd6dd7e1c77a6e367ce8aa3c10\n");
  result = RunModal(form, {[&] { Type(form.EditPassword, "wobbin"); }, [&] { Enter(form); }});
  EXPECT_EQ(result, rt::mrOk);
}

class ChangePasswordTest : public dialogs_test::DialogFixture {
 protected:
  // What the third step of Change sees after OK. The form is local to Change, so everything a test
  // wants to check is copied out, with focusInNew worked out while the handle still exists.
  struct Outcome {
    int result;
    bool stillOpen;  // after OK, before anything else
    std::string current, newText, verify;
    port::WidgetId focus;
    bool focusInNew;
  };
  // Shows the dialog, types the three entries and presses OK; a dialog left open is cancelled.
  Outcome Change(const std::string& current, const std::string& newText,
                 const std::string& verify) {
    TFormEditPass form;
    // When OK closes the dialog the third step does nothing, so these zeroed values are what the
    // caller gets: stillOpen false and empty texts.
    Outcome out{};
    out.result = RunModal(form, {[&] {
                                   Type(form.EditCurrent, current);
                                   Type(form.EditNew, newText);
                                   Type(form.EditVerify, verify);
                                 },
                                 [&] { Enter(form); },
                                 [&] {
                                   out.stillOpen = form.Visible();
                                   out.current = form.EditCurrent.Text();
                                   out.newText = form.EditNew.Text();
                                   out.verify = form.EditVerify.Text();
                                   out.focus = host.focusedWidget;
                                   out.focusInNew = out.focus == form.EditNew.Handle();
                                   // A dialog that refused the entries has no other step left to
                                   // close it. The click makes its result mrCancel.
                                   if (out.stillOpen) Click(form.BitBtn2);
                                 }});
    return out;
  }
};

// The order is current entry, then new against current, then verify. Rows that break two rules
// show it: OLX with NEW and NEX fails the first and the last, and only the first warns.
TEST_F(ChangePasswordTest, TheChecksRunInTheirOrder) {
  struct Case {
    const char* stored;  // nullptr: no password
    const char* current;
    const char* newText;
    const char* verify;
    const char* warning;  // nullptr: none
    bool stillOpen;
    const char* afterwards;  // the password that now verifies
  } cases[] = {
      // A wrong current entry ends the change, whatever the new boxes hold.
      {nullptr, "x", "NEW", "NEW", dialogs::kIncorrectPassword, false, ""},
      {"OLD", "OLX", "NEW", "NEX", dialogs::kIncorrectPassword, false, "OLD"},
      {"OLD", "", "", "", dialogs::kIncorrectPassword, false, "OLD"},
      // With no password the current entry stays empty, and the new one must not be.
      {nullptr, "", "", "", dialogs::kNewMustDiffer, true, ""},
      // Equal to the current one is refused before verify is looked at.
      {"OLD", "old", "OLD", "XYZ", dialogs::kNewMustDiffer, true, "OLD"},
      {"OLD", "OLD", "NEW", "NEX", dialogs::kVerifyMismatch, true, "OLD"},
      {"OLD", "OLD", "NEW", "", dialogs::kVerifyMismatch, true, "OLD"},
      // Both new boxes left empty clear the password.
      {"OLD", "OLD", "", "", nullptr, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored ? c.stored : "(none)") + " '" + c.current + "' '" +
                 c.newText + "' '" + c.verify + "'");
    if (c.stored) StoreOldFormPassword(c.stored); else std::filesystem::remove(IniPath());
    host.messages.clear();
    const Outcome out = Change(c.current, c.newText, c.verify);
    // mrCancel says nothing about success here: a wrong current entry, a cleared password and the
    // Cancel click in Change all give it. CheckPassword below tells what is stored.
    EXPECT_EQ(out.result, rt::mrCancel);
    EXPECT_EQ(out.stillOpen, c.stillOpen);
    if (c.warning) {
      EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning});
    } else {
      EXPECT_TRUE(host.messages.empty());
    }
    if (c.stillOpen) {
      // Both new boxes emptied, the focus in EditNew, the current entry kept.
      EXPECT_EQ(out.newText, "");
      EXPECT_EQ(out.verify, "");
      EXPECT_TRUE(out.focusInNew);
      EXPECT_EQ(out.current, std::string(c.current) == "old" ? "OLD" : c.current);
    }
    // An empty string verifies when no password is set, so the rows with an empty afterwards check
    // that there is none.
    EXPECT_TRUE(utils::CheckPassword(c.afterwards));
  }
}

TEST_F(ChangePasswordTest, ANewPasswordIsStoredAtOnceInUpperCase) {
  // The fresh directory holds no settings file, so the current entry is empty. Both new boxes
  // capitalise their text, which is why honey and HONEY agree.
  const Outcome out = Change("", "honey", "HONEY");
  EXPECT_FALSE(out.stillOpen);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_TRUE(utils::CheckPassword("HONEY"));
  EXPECT_FALSE(utils::CheckPassword(""));
}

TEST_F(ChangePasswordTest, CancelAndEscStoreNothingAndHelpDoesNothing) {
  StoreOldFormPassword("OLD");
  const std::string before = Ini();
  // Way 0 is the Cancel button, 1 is Esc and 2 the close box. The entries are ones OK would
  // accept, so only the way of closing keeps them from being stored.
  for (int way = 0; way < 3; ++way) {
    TFormEditPass form;
    EXPECT_EQ(RunModal(form, {[&] {
                                Type(form.EditCurrent, "OLD");
                                Type(form.EditNew, "NEW");
                                Type(form.EditVerify, "NEW");
                                Click(form.BitBtn3);  // disabled: ignored
                                EXPECT_FALSE(Shown(form.BitBtn3).enabled);
                                EXPECT_TRUE(form.Visible());
                              },
                              [&] {
                                if (way == 0) Click(form.BitBtn2);
                                if (way == 1) Esc(form);
                                if (way == 2) CloseBox(form);
                              }}),
              rt::mrCancel);
  }
  EXPECT_EQ(Ini(), before);
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(ChangePasswordTest, EveryShowingStartsEmptyWithTheFocusInTheCurrentBox) {
  TFormEditPass form;
  form.Show();
  form.EditCurrent.SetText("A");
  form.EditNew.SetText("B");
  form.EditVerify.SetText("C");
  form.Hide();
  form.Show();
  EXPECT_EQ(Shown(form.EditCurrent).text, "");
  EXPECT_EQ(Shown(form.EditNew).text, "");
  EXPECT_EQ(Shown(form.EditVerify).text, "");
  EXPECT_EQ(host.focusedWidget, form.EditCurrent.Handle());
  for (const rt::TEdit* box : {&form.EditCurrent, &form.EditNew, &form.EditVerify}) {
    EXPECT_EQ(Shown(*box).maxLength, 32);
    EXPECT_TRUE(Shown(*box).password);
  }
  EXPECT_TRUE(Shown(form.BitBtn1).isDefault);
  EXPECT_TRUE(Shown(form.BitBtn2).isCancel);
  EXPECT_EQ(Shown(form.BitBtn3).caption, "&Help");
  EXPECT_EQ(form.BitBtn1.NumGlyphs(), 2);
  EXPECT_EQ(form.BitBtn1.Glyph().Width(), 36);
  EXPECT_EQ(form.BitBtn1.Glyph().Height(), 18);
}

TEST_F(ChangePasswordTest, ARefusedWriteShowsTheErrorAndKeepsTheDialogOpen) {
  MakeIniReadOnly();
  // The entries pass all three checks, so only the write can fail. The dialog then stays open
  // until Change cancels it, and the empty password still verifies below.
  const Outcome out = Change("", "NEW", "NEW");
  EXPECT_TRUE(out.stillOpen);
  EXPECT_EQ(Errors(),
            std::vector<std::string>{"Unable to write to " + IniPath() + ": Permission denied"});
  EXPECT_TRUE(Warnings().empty());
  EXPECT_TRUE(utils::CheckPassword(""));
}

}  // namespace
