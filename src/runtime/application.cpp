/*
 * Runs the program's event loop and turns host events into calls on forms and controls. Run
 * repeats HandleMessage, which lets the host deliver events through the On... methods and then
 * fires timers that have come due. Those methods look up the target by host id in windows_ or
 * widgets_ and drop the event when no entry matches. Handler calls mostly pass through Guarded, so
 * a runtime Exception ends in an error box and the loop carries on. Forms are owned in forms_,
 * while the id tables and timers_ hold plain pointers that must be unregistered before their
 * objects die.
 */
#include "runtime/application.h"

#include <algorithm>
#include <limits>

#include "runtime/control.h"
#include "runtime/exception.h"
#include "runtime/form.h"
#include "runtime/host_access.h"
#include "runtime/timer.h"

namespace rt {

TApplication& Application() {
  static TApplication app;
  return app;
}

TApplication::TApplication() = default;
// Defined here, where TForm is complete: the header only declares it, and destroying the
// unique_ptrs in forms_ needs the full type.
TApplication::~TApplication() = default;

void TApplication::Adopt(std::unique_ptr<TForm> form, bool mayBeMain) {
  TForm* f = form.get();
  // The form joins forms_ and may become the main form before DoCreate runs, so its creation
  // handler already finds it in place. An Exception from that handler is reported, but the form
  // stays owned and is still shown if StoredVisible is set.
  forms_.push_back(std::move(form));
  if (mayBeMain && mainForm_ == nullptr) mainForm_ = f;
  Guarded([f] { f->DoCreate(); });
  if (f->StoredVisible) f->Show();
}

void TApplication::Free(TForm* form) {
  auto it = std::find_if(forms_.begin(), forms_.end(),
                         [form](const auto& p) { return p.get() == form; });
  if (it == forms_.end()) return;
  form->DoDestroy();
  // Ownership moves to a local, so the form's destructor runs at the end of this call, when forms_
  // and mainForm_ no longer refer to it.
  std::unique_ptr<TForm> doomed = std::move(*it);
  forms_.erase(it);
  if (mainForm_ == form) mainForm_ = nullptr;
}

void TApplication::DestroyAllForms() {
  while (!forms_.empty()) Free(forms_.back().get());
}

void TApplication::Reset() {
  DestroyAllForms();
  // Cleared after the forms are gone, because a destroy handler may itself call Terminate.
  terminated_ = false;
  mainForm_ = nullptr;
}

std::int64_t TApplication::NextTimerDue() const {
  // With no armed timer the result stays at the maximum, so HandleMessage waits for input alone;
  // with timers due at 500 and 300 it is 300.
  std::int64_t due = std::numeric_limits<std::int64_t>::max();
  for (const TTimer* t : timers_)
    if (t->Armed()) due = std::min(due, t->Due());
  return due;
}

void TApplication::FireDueTimers() {
  // Each due timer fires once per pass; a handler may wait inside and let others fire.
  const std::int64_t now = Host().NowMs();
  // Works on a snapshot, since handlers may add or remove timers and so change timers_ during the
  // loop. With now at 1000, timers due at 990 and 1000 are taken in that order, and one due at
  // 1005 is left for a later pass.
  std::vector<TTimer*> due;
  for (TTimer* t : timers_)
    if (t->Armed() && t->Due() <= now) due.push_back(t);
  std::sort(due.begin(), due.end(), [](TTimer* a, TTimer* b) { return a->Due() < b->Due(); });
  for (TTimer* t : due) {
    // Compares addresses only, so a timer removed by an earlier handler is skipped without being
    // dereferenced.
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) continue;  // freed
    if (!t->Armed() || t->Due() > now) continue;  // changed by an earlier handler
    // Reads the clock again because earlier handlers may have taken a while; now stays the cut-off
    // for the whole pass.
    t->Fired(Host().NowMs());
    Guarded([t] { t->OnTimer(); });
  }
}

void TApplication::ProcessMessages() {
  Host().ProcessEvents(Host().NowMs());
  FireDueTimers();
}

void TApplication::HandleMessage() {
  Host().ProcessEvents(NextTimerDue());
  FireDueTimers();
}

void TApplication::Run() {
  while (!terminated_) HandleMessage();
  DestroyAllForms();
}

void TApplication::HandleException(const std::exception& e) {
  Host().MessageBox(port::MessageKind::Error, Title, e.what());
}

template <class Fn>
void TApplication::Guarded(Fn&& fn) {
  // Only the runtime's own Exception and types derived from it stop here; anything else passes on
  // to the caller.
  try {
    fn();
  } catch (const Exception& e) {
    HandleException(e);
  }
}

void TApplication::RegisterWindow(port::WindowId id, TForm* form) { windows_.push_back({id, form}); }
void TApplication::UnregisterWindow(port::WindowId id) {
  std::erase_if(windows_, [id](const auto& p) { return p.first == id; });
}
void TApplication::RegisterWidget(port::WidgetId id, TControl* control) {
  widgets_.push_back({id, control});
}
void TApplication::UnregisterWidget(port::WidgetId id) {
  std::erase_if(widgets_, [id](const auto& p) { return p.first == id; });
}
void TApplication::AddTimer(TTimer* timer) { timers_.push_back(timer); }
void TApplication::RemoveTimer(TTimer* timer) { std::erase(timers_, timer); }

TForm* TApplication::FormOf(port::WindowId id) const {
  for (const auto& [w, f] : windows_)
    if (w == id) return f;
  return nullptr;
}

TControl* TApplication::ControlOf(port::WidgetId id) const {
  for (const auto& [w, c] : widgets_)
    if (w == id) return c;
  return nullptr;
}

bool TApplication::ModalElsewhere(const TForm* form) const {
  for (const auto& f : forms_)
    if (f.get() != form && f->Modal()) return true;
  return false;
}

// The body becomes a lambda that captures by reference, so it can use the local form as well as
// the arguments of the calling method.
#define WITH_FORM(window, body)       \
  if (TForm* form = FormOf(window)) { \
    Guarded([&] { body; });           \
  }
// Input reaches a window only while no other window of the program is modal.
#define WITH_INPUT_FORM(window, body)                          \
  if (TForm* form = FormOf(window); form && !ModalElsewhere(form)) { \
    Guarded([&] { body; });                                    \
  }
// A disabled control gets no events, even if the host still reports some for its widget.
#define WITH_CONTROL(widget, body)                      \
  if (TControl* control = ControlOf(widget)) {          \
    if (control->Enabled()) Guarded([&] { body; });     \
  }

void TApplication::OnMouseMove(port::WindowId w, int x, int y) {
  WITH_INPUT_FORM(w, form->FormMouseMove(0, x, y));
}
void TApplication::OnMouseDown(port::WindowId w, int button, int x, int y) {
  WITH_INPUT_FORM(w, form->FormMouseDown(button, 0, x, y));
}
void TApplication::OnKeyDown(port::WindowId w, int key, unsigned shift) {
  WITH_INPUT_FORM(w, form->FormKeyDown(key, shift));
}
void TApplication::OnCloseRequest(port::WindowId w) { WITH_FORM(w, form->Close()); }
void TApplication::OnActivate(port::WindowId w, bool active) {
  if (TForm* form = FormOf(w)) form->SetActive(active);
}
void TApplication::OnExpose(port::WindowId w) { WITH_FORM(w, form->Repaint()); }
void TApplication::OnResize(port::WindowId w, int clientWidth, int clientHeight) {
  WITH_FORM(w, form->FormResize(clientWidth, clientHeight));
}
// A termination request closes the main form as its own close would; without one, the loop ends.
void TApplication::OnTerminate() {
  if (mainForm_ != nullptr)
    Guarded([this] { mainForm_->Close(); });
  else
    Terminate();
}

bool TApplication::OnChar(port::WidgetId widget, char& ch) {
  // Stays false when the widget is unknown, the control is disabled or the handler throws, so in
  // those cases the character is refused.
  bool accept = false;
  WITH_CONTROL(widget, accept = control->HostChar(ch));
  return accept;
}
void TApplication::OnClick(port::WidgetId widget) { WITH_CONTROL(widget, control->HostClick()); }
void TApplication::OnCheck(port::WidgetId widget, bool checked) {
  WITH_CONTROL(widget, control->HostCheck(checked));
}
void TApplication::OnTextChanged(port::WidgetId widget, const std::string& text) {
  WITH_CONTROL(widget, control->HostText(text));
}
void TApplication::OnUpDown(port::WidgetId widget, int delta) {
  WITH_CONTROL(widget, control->HostUpDown(delta));
}
void TApplication::OnItemCheck(port::WidgetId widget, int index, bool checked) {
  WITH_CONTROL(widget, control->HostItemCheck(index, checked));
}
void TApplication::OnItemIndex(port::WidgetId widget, int index) {
  WITH_CONTROL(widget, control->HostItemIndex(index));
}
void TApplication::OnPageChange(port::WidgetId widget, int page) {
  WITH_CONTROL(widget, control->HostPage(page));
}
void TApplication::OnFocus(port::WidgetId widget) {
  // Only records the focus the host reports. Calling SetFocus here would send a focus request back
  // to the host.
  if (TControl* control = ControlOf(widget)) control->Form().ActiveControl = control;
}

#undef WITH_FORM
#undef WITH_INPUT_FORM
#undef WITH_CONTROL

}  // namespace rt
