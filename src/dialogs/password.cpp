#include "dialogs/password.h"

#include "dialogs/pictures.h"
#include "runtime/host_access.h"
#include "util/settings.h"

namespace dialogs {

TFormPassword* FormPassword = nullptr;

void MakePasswordBox(rt::TEdit& edit) {
  edit.SetCharCase(rt::TEditCharCase::UpperCase);
  edit.SetMaxLength(kPasswordMaxLength);
  edit.SetPasswordChar('*');
}

void ShowWarning(const std::string& text) {
  rt::Host().MessageBox(port::MessageKind::Warning, "Warning", text);
}

TFormPassword::TFormPassword() {
  Name = "FormPassword";
  Caption = "Security";
  ClientWidth = 388;
  ClientHeight = 95;
  Style = port::kStyleDialog | port::kStyleCentred;

  Image1.SetBounds(16, 24, 32, 32);
  Image1.SetPicture(PadlockPicture());

  Label2.SetBounds(64, 16, 225, 33);
  Label2.SetWordWrap(true);
  Label2.SetCaption(
      "You are about to enter a secured area. Please enter the correct password to continue.");

  Label1.SetBounds(64, 64, 53, 13);
  Label1.SetCaption("&Password:");

  EditPassword.SetBounds(120, 64, 161, 21);
  MakePasswordBox(EditPassword);

  BitBtn1.SetBounds(296, 16, 85, 27);
  BitBtn1.SetKind(rt::TBitBtnKind::OK);  // "OK", default button, modal result OK
  BitBtn1.OnClick = [this] { BitBtn1Click(); };

  BitBtn2.SetBounds(296, 48, 85, 27);
  BitBtn2.SetKind(rt::TBitBtnKind::Cancel);  // "Cancel", cancel button, modal result Cancel
}

void TFormPassword::FormShow() {
  // Emptied on every showing, so an earlier entry never remains.
  EditPassword.SetText("");
  EditPassword.SetFocus();
}

void TFormPassword::BitBtn1Click() {
  // The button has already set the modal result to OK.
  if (!utils::CheckPassword(EditPassword.Text().substr(0, kMaxCandidateChars))) {
    ModalResult = rt::mrCancel;
    rt::Host().Beep();
  }
}

}  // namespace dialogs
