// The password prompt ("Security"): shown modally by the show's close request. Its modal
// result is OK exactly when the entry is the stored password; a wrong entry beeps and gives
// Cancel, and so do Cancel, Esc and the close box.
#pragma once

#include "runtime/controls.h"
#include "runtime/form.h"

namespace dialogs {

// The password boxes of both dialogs: letters in upper case as typed, at most 32, shown as '*'.
inline constexpr int kPasswordMaxLength = 32;
void MakePasswordBox(rt::TEdit& edit);
// The stores take at most 255 characters of a candidate.
inline constexpr std::size_t kMaxCandidateChars = 255;
// A warning in the platform's message box: caption "Warning", one OK button.
void ShowWarning(const std::string& text);

class TFormPassword : public rt::TForm {
 public:
  TFormPassword();

  rt::TImage Image1{*this, nullptr, "Image1"};
  rt::TLabel Label2{*this, nullptr, "Label2"};
  // Each label is declared right before the box its '&' letter focuses; the boxes come in
  // their tab order.
  rt::TLabel Label1{*this, nullptr, "Label1"};
  rt::TEdit EditPassword{*this, nullptr, "EditPassword"};
  rt::TBitBtn BitBtn1{*this, nullptr, "BitBtn1"};
  rt::TBitBtn BitBtn2{*this, nullptr, "BitBtn2"};

  void FormShow() override;
  void BitBtn1Click();
};

extern TFormPassword* FormPassword;

}  // namespace dialogs
