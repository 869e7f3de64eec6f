// The base of every control of a form. The control keeps its whole visible state; the host
// shows it as a native widget once the form's window exists, and every change is sent on.
#pragma once

#include <functional>
#include <string>

#include "port/host.h"

namespace rt {

class TForm;

class TControl {
 public:
  TControl(TForm& form, TControl* parent, port::WidgetKind kind, std::string name);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  const std::string Name;
  TForm& Form() const { return form_; }
  TControl* Parent() const { return parent_; }
  port::WidgetKind Kind() const { return kind_; }
  port::WidgetId Handle() const { return widget_; }

  const port::WidgetState& State() const { return state_; }
  void SetBounds(int left, int top, int width, int height);
  const std::string& Caption() const { return state_.caption; }
  void SetCaption(const std::string& caption);
  bool Enabled() const { return state_.enabled; }
  void SetEnabled(bool enabled);
  bool Visible() const { return state_.visible; }
  void SetVisible(bool visible);
  void SetFocus();
  bool Focused() const;

  // Events from the host; a control kind overrides the ones it raises.
  virtual void HostClick() {}
  virtual void HostCheck(bool checked) {}
  virtual void HostText(const std::string& text) {}
  virtual bool HostChar(char& ch) { return true; }
  virtual void HostUpDown(int delta) {}
  virtual void HostItemCheck(int index, bool checked) {}
  virtual void HostItemIndex(int index) {}
  virtual void HostPage(int page) {}

  // The form's side: realise the widget (parents are realised first).
  void Realise(port::WindowId window);
  void Unrealise();

 protected:
  port::WidgetState& Mutable() { return state_; }
  void Changed();  // sends the state to the host when the widget exists

 private:
  TForm& form_;
  TControl* parent_;
  port::WidgetKind kind_;
  port::WidgetState state_;
  port::WidgetId widget_ = 0;
};

}  // namespace rt
