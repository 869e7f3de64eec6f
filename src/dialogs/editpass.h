// The password change dialog ("Passwords"), opened from the setup dialog. OK checks, in this
// order: the current password, that the new one differs from it, that verify repeats it; then
// stores the new password at once (empty: no password) and closes.
#pragma once

#include "runtime/controls.h"
#include "runtime/form.h"

namespace dialogs {

class TFormEditPass : public rt::TForm {
 public:
  TFormEditPass();

  int HelpContext = 1040;

  rt::TLabel Label4{*this, nullptr, "Label4"};
  // Each label is declared right before the box its '&' letter focuses; the boxes come in
  // their tab order.
  rt::TLabel Label1{*this, nullptr, "Label1"};
  rt::TEdit EditCurrent{*this, nullptr, "EditCurrent"};
  rt::TLabel Label2{*this, nullptr, "Label2"};
  rt::TEdit EditNew{*this, nullptr, "EditNew"};
  rt::TLabel Label3{*this, nullptr, "Label3"};
  rt::TEdit EditVerify{*this, nullptr, "EditVerify"};
  rt::TBitBtn BitBtn1{*this, nullptr, "BitBtn1"};
  rt::TBitBtn BitBtn2{*this, nullptr, "BitBtn2"};
  rt::TBitBtn BitBtn3{*this, nullptr, "BitBtn3"};

  void FormShow() override;
  void BitBtn1Click();

 private:
  void RetryNew(const char* message);
};

// Set while the dialog exists (one modal showing from the setup dialog).
extern TFormEditPass* FormEditPass;

inline constexpr const char* kIncorrectPassword = "Incorrect password!";
inline constexpr const char* kNewMustDiffer = "The New password must be different to the current one.";
inline constexpr const char* kVerifyMismatch = "New and Verify passwords do not match.";

}  // namespace dialogs
