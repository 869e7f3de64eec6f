/*
 * Keeps a form's state and mirrors it onto a host window that Handle() creates on first use.
 * Show() goes through Handle(), paints and presents the canvas, and then gives the focus to
 * ActiveControl. ShowModal() builds on Show() and pumps messages until ModalResult is set and
 * CloseQuery() agrees; Close() feeds that loop by setting the result.
 */
#include "runtime/form.h"

#include <algorithm>

#include "runtime/application.h"
#include "runtime/control.h"
#include "runtime/host_access.h"
#include "runtime/screen.h"

namespace rt {

TForm::~TForm() {
  // Controls let go first, while the window they were realised on still exists.
  for (TControl* c : controls_) c->Unrealise();
  if (window_ != 0) {
    Application().UnregisterWindow(window_);
    Host().DestroyWindow(window_);
  }
}

port::WindowId TForm::Handle() {
  if (window_ != 0) return window_;
  port::Host& host = Host();
  port::WindowSpec definition{Caption, Left, Top, ClientWidth, ClientHeight, Style, ParentWindow};
  if (Style & port::kStyleFullScreen) {
    const port::Rect desktop = ReadScreenLayout(host).desktop;
    definition.left = desktop.x;
    definition.top = desktop.y;
    definition.clientWidth = desktop.w;
    definition.clientHeight = desktop.h;
  }
  window_ = host.CreateWindow(definition);
  Application().RegisterWindow(window_, this);
  if (HasCanvas) {
    canvas_ = Surface(definition.clientWidth, definition.clientHeight, kBlack);
    host.SetWindowSurface(window_, canvas_.View());
  }
  // Walks a copy, so a Realise() that adds or removes controls cannot invalidate the loop; window_
  // is already set, so a nested Handle() returns at once.
  for (TControl* c : std::vector<TControl*>(controls_)) c->Realise(window_);
  return window_;
}

void TForm::DoCreate() { FormCreate(); }

void TForm::DoDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  FormDestroy();
}

void TForm::RemoveControl(TControl* control) {
  std::erase(controls_, control);
  if (ActiveControl == control) ActiveControl = nullptr;
}

void TForm::Show() {
  // Must be read before Handle(), which sets window_.
  const bool first = window_ == 0;
  Handle();
  if (visible_) return;
  visible_ = true;
  if (HasCanvas && first) WMEraseBkgnd();  // the first paint comes before the window shows
  Host().ShowWindow(window_, true);
  if (HasCanvas) Present({0, 0, canvas_.Width(), canvas_.Height()});
  FormShow();
  if (ActiveControl != nullptr) ActiveControl->SetFocus();
}

void TForm::Hide() {
  if (!visible_) return;
  visible_ = false;
  Host().ShowWindow(window_, false);
}

int TForm::ShowModal() {
  ModalResult = mrNone;
  modal_ = true;
  Show();
  Host().SetModal(window_, true);
  Host().ActivateWindow(window_);
  TApplication& app = Application();
  for (;;) {
    app.HandleMessage();
    // Termination counts as a cancel unless a result was already chosen; a veto from CloseQuery()
    // resets the result and the loop goes on.
    if (app.Terminated() && ModalResult == mrNone) ModalResult = mrCancel;
    if (ModalResult == mrNone) continue;
    if (CloseQuery()) break;
    ModalResult = mrNone;
  }
  Host().SetModal(window_, false);
  modal_ = false;
  Hide();
  return ModalResult;
}

void TForm::Close() {
  if (modal_) {
    // The loop in ShowModal() asks CloseQuery() itself, so asking here too would run the handler
    // twice.
    ModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  if (Application().MainForm() == this)
    Application().Terminate();  // the window stays until the loop ends
  else
    Hide();
}

bool TForm::CloseQuery() {
  bool canClose = true;
  FormCloseQuery(canClose);
  return canClose;
}

void TForm::Repaint() {
  if (!HasCanvas || window_ == 0) return;
  WMEraseBkgnd();
  Present({0, 0, canvas_.Width(), canvas_.Height()});
}

void TForm::Present(port::Rect rect) {
  if (window_ != 0) Host().Present(window_, rect);
}

}  // namespace rt
