// The application object: owns the forms and timers, serves the message queue and runs the loop.
// Control flow is re-entrant: a handler may wait in ProcessMessages or HandleMessage, and every
// modal loop does.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "port/host.h"

namespace rt {

class TForm;
class TControl;
class TTimer;

class TApplication : public port::EventSink {
 public:
  TApplication();
  ~TApplication() override;

  std::string Title = "Zindle";

  // Creates a form, runs its OnCreate and, when it is stored visible, shows it. The first form
  // created this way is the main form: closing it ends the message loop.
  template <class F, class... Args>
  F* CreateForm(F*& reference, Args&&... args) {
    auto form = std::make_unique<F>(std::forward<Args>(args)...);
    reference = form.get();
    Adopt(std::move(form), true);
    return reference;
  }
  // A form owned by the application that never becomes the main form.
  template <class F, class... Args>
  F* Construct(F*& reference, Args&&... args) {
    auto form = std::make_unique<F>(std::forward<Args>(args)...);
    reference = form.get();
    Adopt(std::move(form), false);
    return reference;
  }
  void Free(TForm* form);  // destroys a form now (OnDestroy runs)

  void ProcessMessages();  // serves what is pending, never sleeps
  void HandleMessage();    // sleeps until input or the next timer is due, then serves
  void Run();              // the message loop, until Terminate; then frees every form
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  TForm* MainForm() const { return mainForm_; }
  void HandleException(const std::exception& e);  // the standard error box

  // Used by forms, controls and timers.
  void RegisterWindow(port::WindowId id, TForm* form);
  void UnregisterWindow(port::WindowId id);
  void RegisterWidget(port::WidgetId id, TControl* control);
  void UnregisterWidget(port::WidgetId id);
  void AddTimer(TTimer* timer);
  void RemoveTimer(TTimer* timer);
  void DestroyAllForms();  // in reverse order of creation
  // Forgets everything (tests start each case from a fresh application).
  void Reset();

 private:
  void Adopt(std::unique_ptr<TForm> form, bool mayBeMain);
  std::int64_t NextTimerDue() const;
  void FireDueTimers();
  TForm* FormOf(port::WindowId id) const;
  TControl* ControlOf(port::WidgetId id) const;
  bool ModalElsewhere(const TForm* form) const;
  template <class Fn>
  void Guarded(Fn&& fn);

  // port::EventSink
  void OnMouseMove(port::WindowId window, int x, int y) override;
  void OnMouseDown(port::WindowId window, int button, int x, int y) override;
  void OnKeyDown(port::WindowId window, int key, unsigned shift) override;
  void OnCloseRequest(port::WindowId window) override;
  void OnActivate(port::WindowId window, bool active) override;
  void OnExpose(port::WindowId window) override;
  bool OnChar(port::WidgetId widget, char& ch) override;
  void OnClick(port::WidgetId widget) override;
  void OnCheck(port::WidgetId widget, bool checked) override;
  void OnTextChanged(port::WidgetId widget, const std::string& text) override;
  void OnUpDown(port::WidgetId widget, int delta) override;
  void OnItemCheck(port::WidgetId widget, int index, bool checked) override;
  void OnItemIndex(port::WidgetId widget, int index) override;
  void OnPageChange(port::WidgetId widget, int page) override;
  void OnFocus(port::WidgetId widget) override;
  void OnResize(port::WindowId window, int clientWidth, int clientHeight) override;
  void OnTerminate() override;

  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  std::vector<std::pair<port::WindowId, TForm*>> windows_;
  std::vector<std::pair<port::WidgetId, TControl*>> widgets_;
  std::vector<TTimer*> timers_;
};

// The process-wide application object.
TApplication& Application();

}  // namespace rt
