/*
 * Keeps a control's state and mirrors it to a host widget once one exists. Setters write state_
 * first and then call Changed, which sends nothing while widget_ is 0; Realise later creates the
 * widget from whatever has gathered by then.
 */
#include "runtime/control.h"

#include "runtime/application.h"
#include "runtime/form.h"
#include "runtime/host_access.h"

namespace rt {

TControl::TControl(TForm& form, TControl* parent, port::WidgetKind kind, std::string name)
    : Name(std::move(name)), form_(form), parent_(parent), kind_(kind) {
  // The form must outlive the control, whose destructor calls back into it.
  form_.AddControl(this);
}

TControl::~TControl() {
  Unrealise();
  form_.RemoveControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  state_.bounds = {left, top, width, height};
  Changed();
}

void TControl::SetCaption(const std::string& caption) {
  if (state_.caption == caption) return;
  state_.caption = caption;
  Changed();
}

void TControl::SetEnabled(bool enabled) {
  if (state_.enabled == enabled) return;
  state_.enabled = enabled;
  Changed();
}

void TControl::SetVisible(bool visible) {
  if (state_.visible == visible) return;
  state_.visible = visible;
  Changed();
}

void TControl::SetFocus() {
  // Recorded even without a widget, so the form knows the wanted control before its window exists.
  form_.ActiveControl = this;
  if (widget_ != 0) Host().FocusWidget(widget_);
}

bool TControl::Focused() const { return form_.ActiveControl == this; }

void TControl::Realise(port::WindowId window) {
  if (widget_ != 0) return;
  port::WidgetId parent = 0;
  if (parent_ != nullptr) {
    // Creating the child needs the parent's id; an already realised parent returns at once.
    parent_->Realise(window);
    parent = parent_->widget_;
  }
  widget_ = Host().CreateWidget(window, parent, kind_, state_);
  Application().RegisterWidget(widget_, this);
}

void TControl::Unrealise() {
  if (widget_ == 0) return;
  Application().UnregisterWidget(widget_);
  widget_ = 0;
}

void TControl::Changed() {
  if (widget_ != 0) Host().UpdateWidget(widget_, state_);
}

}  // namespace rt
