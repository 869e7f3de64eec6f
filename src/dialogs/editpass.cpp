#include "dialogs/editpass.h"

#include "dialogs/password.h"
#include "dialogs/pictures.h"
#include "util/settings.h"

namespace dialogs {

TFormEditPass* FormEditPass = nullptr;

namespace {

void RightLabel(rt::TLabel& label, int top, const char* caption) {
  // Right edge at 105, as the labels sized themselves to their text.
  label.SetBounds(8, top, 97, 13);
  label.SetAlignment(port::TextAlign::Right);
  label.SetCaption(caption);
}

}  // namespace

TFormEditPass::TFormEditPass() {
  Name = "FormEditPass";
  Caption = "Passwords";
  ClientWidth = 380;
  ClientHeight = 151;
  Style = port::kStyleDialog | port::kStyleCentred;

  Label4.SetBounds(16, 8, 361, 33);
  Label4.SetWordWrap(true);
  Label4.SetCaption(
      "Enter the current password along with the new password. The verify password is used to "
      "ensure that the new password is entered correctly.");

  RightLabel(Label1, 48, "&Current Password:");
  RightLabel(Label2, 80, "&New Password:");
  RightLabel(Label3, 112, "&Verify Password:");

  EditCurrent.SetBounds(112, 48, 161, 21);
  EditNew.SetBounds(112, 80, 161, 21);
  EditVerify.SetBounds(112, 112, 161, 21);
  for (rt::TEdit* edit : {&EditCurrent, &EditNew, &EditVerify}) MakePasswordBox(*edit);

  BitBtn1.SetBounds(288, 48, 85, 27);
  BitBtn1.SetCaption("OK");
  BitBtn1.SetDefault(true);  // no modal result of its own: the handler decides
  BitBtn1.SetGlyph(OkGlyphPicture(), 2);
  BitBtn1.OnClick = [this] { BitBtn1Click(); };

  BitBtn2.SetBounds(288, 80, 85, 27);
  BitBtn2.SetKind(rt::TBitBtnKind::Cancel);

  BitBtn3.SetBounds(287, 112, 85, 27);
  BitBtn3.SetKind(rt::TBitBtnKind::Help);  // "&Help"; never enabled
  BitBtn3.SetEnabled(false);
}

void TFormEditPass::FormShow() {
  EditCurrent.SetText("");
  EditCurrent.SetFocus();
  EditNew.SetText("");
  EditVerify.SetText("");
}

void TFormEditPass::RetryNew(const char* message) {
  ShowWarning(message);
  EditNew.SetText("");
  EditNew.SetFocus();
  EditVerify.SetText("");
}

void TFormEditPass::BitBtn1Click() {
  const std::string current = EditCurrent.Text().substr(0, kMaxCandidateChars);
  if (!utils::CheckPassword(current)) {
    ShowWarning(kIncorrectPassword);
    Close();
    return;
  }
  // Exact byte comparisons: the boxes already hold upper case.
  if (EditCurrent.Text() == EditNew.Text()) {
    RetryNew(kNewMustDiffer);
    return;
  }
  if (EditNew.Text() != EditVerify.Text()) {
    RetryNew(kVerifyMismatch);
    return;
  }
  // A refused write throws out of here: the error box shows it and the dialog stays open.
  utils::SetPassword(EditNew.Text().substr(0, kMaxCandidateChars));
  Close();
}

}  // namespace dialogs
