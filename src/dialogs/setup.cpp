/*
 * Runs the setup dialog between the stored settings and its controls. The constructor lays out the
 * two pages and connects the handlers, FormShow loads the settings on each showing, and
 * SaveSettings writes them back for both OK and Apply. In between, the handlers enable dependent
 * controls, keep the delay's text and position in step and see that at least one scene stays
 * checked. The delay's real value is the position of UpDown1; Edit1 only shows it or feeds it.
 * Passwords go through a dialog of their own, which stores them independently of this one.
 */
#include "dialogs/setup.h"

#include <cstdint>
#include <limits>
#include <memory>

#include "dialogs/editpass.h"
#include "dialogs/password.h"
#include "dialogs/pictures.h"
#include "runtime/application.h"
#include "runtime/host_access.h"
#include "util/settings.h"

namespace dialogs {

TFormSetup* FormSetup = nullptr;

// The position in this list is the scene's index: the list box shows the captions in this order,
// and FormShow and SaveSettings match row i with scene i. Moving a caption would tie it to another
// scene's setting.
const std::array<const char*, kSceneCount> kSceneCaptions = {
    "Zindle jumping",
    "Zindle bouncing on his tail",
    "Wobbin dancing",
    "Kibby bouncing",
    "Brovin",
    "Wobbin and the balloon",
    "Querrin walking",
    "Snibbet's greeting",
    "Ostrel reading",
    "Pelvin's advise",
    "Pulling Wobbin from Querrin's place",
    "Wobbin thinking",
    "Wobbin doing his exercise",
    "Mordle",
    "Wobbin standing eating honey",
    "Butterflies",
    "Wobbin sitting with his honey pot",
    "Querrin shouting",
    "Brovin-in-a-box",
};

bool IsCharAlpha(char ch) {
  // Plain char may be signed, and bytes from 0x80 up would then be negative and fail the
  // comparisons below.
  const auto c = static_cast<unsigned char>(ch);
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  switch (c) {
    case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
    case 0xAA: case 0xB5: case 0xBA:
      return true;
    default:
      return c >= 0xC0 && c != 0xD7 && c != 0xF7;
  }
}

// Reads an optional sign, then decimal digits, or hex digits after '$'. Anything else, including a
// trailing blank, gives no value, which Edit1Change turns into 0.
std::optional<int> ParseInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;  // leading blanks are allowed, trailing not
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  // Catches empty text and a sign or '$' with no digits after it.
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return std::nullopt;
    value = value * (hex ? 16 : 10) + digit;
    // Checked after every digit, so the next multiplication starts from a value of at most 32 bits
    // and can't overflow long long. The decimal limit is one above the largest int, because
    // "-2147483648" is valid; without its minus that number is refused at the end.
    if (value > (hex ? 0xFFFFFFFFLL : 2147483648LL)) return std::nullopt;
  }
  if (hex) {
    // Hex digits fill the 32 bits as they are, so "$FFFFFFFF" becomes -1.
    int v = static_cast<int>(static_cast<std::uint32_t>(value));
    return negative ? -v : v;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

TFormSetup::TFormSetup() {
  Name = "FormSetup";
  Caption = "Setup";
  ClientWidth = 348;
  ClientHeight = 322;
  Style = port::kStyleDialog | port::kStyleCentred;

  // Bottom row, 75 x 25 at top 288.
  BtnOK.SetBounds(16, 288, 75, 25);
  BtnOK.SetCaption("OK");
  BtnOK.ModalResult = rt::mrOk;
  BtnOK.OnClick = [this] { BtnOKClick(); };
  Button3.SetBounds(96, 288, 75, 25);
  Button3.SetCaption("Cancel");
  Button3.ModalResult = rt::mrCancel;
  BtnApply.SetBounds(176, 288, 75, 25);
  BtnApply.SetCaption("Apply");
  // No modal result is given here, unlike OK and Cancel: Apply saves and leaves the dialog open.
  BtnApply.OnClick = [this] { BtnApplyClick(); };
  BtnPassword.SetBounds(256, 288, 75, 25);
  BtnPassword.SetCaption("Password...");
  BtnPassword.OnClick = [this] { BtnPasswordClick(); };

  PageControl1.SetBounds(8, 8, 329, 273);
  TabSheet1.SetCaption("General");
  TabSheet1.SetBounds(4, 24, 321, 245);
  TabSheet2.SetCaption("Scenes");
  TabSheet2.SetBounds(4, 24, 321, 245);
  PageControl1.SetActivePage(&TabSheet1);

  // Page "General".
  Image1.SetBounds(54, 16, 32, 32);
  Image1.SetPicture(IconPicture());
  Label1.SetBounds(106, 16, 145, 17);
  Label1.SetAlignment(port::TextAlign::Centre);
  Label1.SetWordWrap(true);
  Label1.SetCaption("Wobbin and Friends");
  Label2.SetBounds(108, 40, 145, 17);
  Label2.SetAlignment(port::TextAlign::Centre);
  Label2.SetWordWrap(true);
  Label2.SetCaption("Version 1.0");
  GroupBox1.SetBounds(16, 64, 265, 105);
  GroupBox1.SetCaption("Screen");
  CheckBox1.SetBounds(16, 24, 169, 17);
  CheckBox1.SetCaption("Clear background after delay");
  CheckBox1.OnClick = [this] { CheckBox1Click(); };
  LabelDelay.SetBounds(16, 64, 79, 13);
  LabelDelay.SetCaption("Delay (minutes)");
  Edit1.SetBounds(96, 60, 33, 21);
  // Set before OnChange is connected, so this first text can't run Edit1Change.
  Edit1.SetText("0");
  Edit1.OnChange = [this] { Edit1Change(); };
  Edit1.OnKeyPress = [this](char& key) { Edit1KeyPress(key); };
  Edit1.OnUpDownKey = [this](int delta) { Edit1KeyDown(delta); };
  // Not attached to Edit1: the two are kept in step by the handlers alone.
  UpDown1.SetBounds(136, 62, 13, 19);
  UpDown1.SetRange(0, kMaxDelay);
  UpDown1.OnClick = [this] { UpDown1Click(); };
  CheckBox2.SetBounds(32, 184, 65, 17);
  CheckBox2.SetCaption("&Sound");
  CheckBox3.SetBounds(32, 208, 97, 17);
  CheckBox3.SetCaption("Use &Password");
  CheckBox3.OnClick = [this] { CheckBox3Click(); };

  // Page "Scenes".
  Label3.SetBounds(16, 8, 280, 13);
  Label3.SetCaption("&Select the scenes which you wish to appear:");
  ListBox1.SetBounds(16, 24, 201, 177);
  ListBox1.SetItemHeight(13);
  ListBox1.SetItems({kSceneCaptions.begin(), kSceneCaptions.end()});
  ListBox1.OnClickCheck = [this] { ListBox1ClickCheck(); };
  BtnAll.SetBounds(224, 48, 81, 25);
  BtnAll.SetCaption("Select &All");
  BtnAll.OnClick = [this] { BtnAllClick(); };
  BtnNone.SetBounds(224, 88, 81, 25);
  BtnNone.SetCaption("Select &Minimal");
  BtnNone.OnClick = [this] { BtnNoneClick(); };
  CheckSnibbet.SetBounds(24, 212, 177, 17);
  CheckSnibbet.SetCaption("Snibbet saying goodbye");
}

void TFormSetup::FormShow() {
  CheckBox1.SetChecked(utils::GetBlank());
  UpDown1.SetPosition(utils::GetDelay());
  // The enabled states are set here as the click handlers would set them, so they fit the loaded
  // values before anyone clicks.
  Edit1.SetEnabled(CheckBox1.Checked());
  UpDown1.SetEnabled(CheckBox1.Checked());
  UpDown1Click();  // the box shows the position
  CheckBox2.SetChecked(utils::GetSound());
  CheckBox3.SetChecked(utils::GetUsePassword());
  BtnPassword.SetEnabled(CheckBox3.Checked());
  CheckSnibbet.SetChecked(utils::GetBye());
  // Starts with every scene off, then ReadScenes fills in the stored choice.
  std::array<bool, kSceneCount> scenes{};
  utils::ReadScenes(scenes);
  for (int i = 0; i < kSceneCount; ++i) ListBox1.SetChecked(i, scenes[static_cast<std::size_t>(i)]);
  ListBox1.SetItemIndex(0);
  ListBox1.SetTopIndex(0);
}

void TFormSetup::CheckBox1Click() {
  Edit1.SetEnabled(CheckBox1.Checked());
  UpDown1.SetEnabled(CheckBox1.Checked());
}

void TFormSetup::CheckBox3Click() { BtnPassword.SetEnabled(CheckBox3.Checked()); }

void TFormSetup::Edit1KeyPress(char& key) {
  // The key comes by reference, and clearing it is how the handler refuses it. Digits, signs,
  // blanks and '$' pass, so text that doesn't parse can still arise and is left to Edit1Change.
  if (IsCharAlpha(key)) {
    key = '\0';
    rt::Host().Beep();
  }
}

// Text that can't be read counts as 0, and so does a number too large for an int: "99999999999"
// gives 0, not the top of the range.
void TFormSetup::Edit1Change() {
  // The text stays as typed; the position alone is kept within range, and it is what is saved.
  UpDown1.SetPosition(ParseInteger(Edit1.Text()).value_or(0));
}

void TFormSetup::Edit1KeyDown(int delta) {
  // The arrow keys follow the same switch as the buttons: while clearing the background is off,
  // they change nothing.
  if (UpDown1.Enabled()) UpDown1.Step(delta);  // runs UpDown1Click
}

// Should setting the text run Edit1Change, it reads back the number just written and the position
// stays the same.
void TFormSetup::UpDown1Click() { Edit1.SetText(std::to_string(UpDown1.Position())); }

void TFormSetup::BtnAllClick() {
  // The host draws after the handler returns, so the list changes in one step.
  for (int i = 0; i < ListBox1.Count(); ++i) ListBox1.SetChecked(i, true);
}

void TFormSetup::BtnNoneClick() {
  for (int i = 0; i < ListBox1.Count(); ++i) ListBox1.SetChecked(i, false);
  // Has to follow the loop, which clears row 0 too; it keeps the rule that one scene is always
  // chosen.
  ListBox1.SetChecked(0, true);
}

// Runs after a check mark has changed and returns at the first row still checked. If only row 4
// was checked and is now cleared, the warning appears and row 0 is checked in its place, not row
// 4; the list scrolls to the top to show it.
void TFormSetup::ListBox1ClickCheck() {
  for (int i = 0; i < ListBox1.Count(); ++i)
    if (ListBox1.Checked(i)) return;
  ShowWarning(kOneSceneWarning);
  ListBox1.SetChecked(0, true);
  ListBox1.SetTopIndex(0);
}

void TFormSetup::SaveSettings() {
  // In this order; a refused write throws and the later ones are not made.
  utils::SetBlank(CheckBox1.Checked());
  utils::SetDelay(UpDown1.Position());
  utils::SetSound(CheckBox2.Checked());
  // This stores only whether a password is asked for; the password itself is written by the
  // Passwords dialog.
  utils::SetUsePassword(CheckBox3.Checked());
  utils::SetBye(CheckSnibbet.Checked());
  std::array<bool, kSceneCount> scenes{};
  for (int i = 0; i < kSceneCount; ++i) scenes[static_cast<std::size_t>(i)] = ListBox1.Checked(i);
  utils::WriteScenes(scenes);
}

void TFormSetup::BtnOKClick() { SaveSettings(); }  // the button has set the modal result

// What Apply has written stays written, even if the dialog is then left with Cancel.
void TFormSetup::BtnApplyClick() { SaveSettings(); }

void TFormSetup::BtnPasswordClick() {
  rt::TApplication& app = rt::Application();
  app.Construct(FormEditPass);
  // The destructor frees the dialog and clears the pointer however ShowModal ends, by return or by
  // exception. It is declared after Construct, so it doesn't run if the construction itself
  // throws. Each click therefore gets a new dialog.
  struct Release {
    ~Release() {
      rt::Application().Free(FormEditPass);
      FormEditPass = nullptr;
    }
  } release;
  FormEditPass->ShowModal();
}

}  // namespace dialogs
