// The setup dialog ("Setup"): two pages, "General" and "Scenes", editing every setting of the
// store. It reads them when shown, writes them on OK or Apply, discards them on Cancel, and
// opens the password change dialog.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "runtime/controls.h"
#include "runtime/form.h"

namespace dialogs {

inline constexpr int kSceneCount = 19;
// Item n-1 is scene n.
extern const std::array<const char*, kSceneCount> kSceneCaptions;
inline constexpr int kMaxDelay = 60;
inline constexpr const char* kOneSceneWarning = "At least one scene must be selected.";

class TFormSetup : public rt::TForm {
 public:
  TFormSetup();

  // Bottom row. No default and no cancel button: Enter presses only a focused button.
  rt::TButton BtnOK{*this, nullptr, "BtnOK"};
  rt::TButton Button3{*this, nullptr, "Button3"};
  rt::TButton BtnApply{*this, nullptr, "BtnApply"};
  rt::TButton BtnPassword{*this, nullptr, "BtnPassword"};

  rt::TPageControl PageControl1{*this, nullptr, "PageControl1"};

  rt::TTabSheet TabSheet1{*this, PageControl1, "TabSheet1"};
  rt::TImage Image1{*this, &TabSheet1, "Image1"};
  rt::TLabel Label1{*this, &TabSheet1, "Label1"};
  rt::TLabel Label2{*this, &TabSheet1, "Label2"};
  rt::TGroupBox GroupBox1{*this, &TabSheet1, "GroupBox1"};
  rt::TCheckBox CheckBox1{*this, &GroupBox1, "CheckBox1"};
  rt::TLabel LabelDelay{*this, &GroupBox1, "LabelDelay"};
  rt::TEdit Edit1{*this, &GroupBox1, "Edit1"};
  rt::TUpDown UpDown1{*this, &GroupBox1, "UpDown1"};
  rt::TCheckBox CheckBox2{*this, &TabSheet1, "CheckBox2"};
  rt::TCheckBox CheckBox3{*this, &TabSheet1, "CheckBox3"};

  rt::TTabSheet TabSheet2{*this, PageControl1, "TabSheet2"};
  rt::TLabel Label3{*this, &TabSheet2, "Label3"};
  rt::TCheckListBox ListBox1{*this, &TabSheet2, "ListBox1"};
  rt::TButton BtnAll{*this, &TabSheet2, "BtnAll"};
  rt::TButton BtnNone{*this, &TabSheet2, "BtnNone"};
  rt::TCheckBox CheckSnibbet{*this, &TabSheet2, "CheckSnibbet"};

  void FormShow() override;
  void CheckBox1Click();
  void CheckBox3Click();
  void Edit1KeyPress(char& key);
  void Edit1Change();
  // Up and Down in the box step the arrows' position as a click on them does.
  void Edit1KeyDown(int delta);
  void UpDown1Click();
  void BtnAllClick();
  void BtnNoneClick();
  void ListBox1ClickCheck();
  void BtnOKClick();
  void BtnApplyClick();
  void BtnPasswordClick();

 private:
  void SaveSettings();
};

extern TFormSetup* FormSetup;

// What the system classes as a letter in the 8-bit character set (ASCII and the accented
// letters of the Western code page).
bool IsCharAlpha(char ch);
// The text as a 32-bit integer, as the library's conversion reads it; none when it is not one.
std::optional<int> ParseInteger(const std::string& text);

}  // namespace dialogs
