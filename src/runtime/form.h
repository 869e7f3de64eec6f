// Forms: the program's windows. A form is a definition (caption, size, style, its controls) plus
// code (its handlers). The runtime keeps all state; the host realises the window when it is first
// needed and is kept in step from then on.
#pragma once

#include <string>
#include <vector>

#include "port/host.h"
#include "runtime/surface.h"

namespace rt {

class TControl;

enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TForm {
 public:
  TForm() = default;
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // Stored properties, set by the form's definition in its constructor.
  std::string Name;
  std::string Caption;
  int Left = 0;
  int Top = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
  unsigned Style = 0;          // port::WindowStyle bits
  bool StoredVisible = false;  // shown as part of its creation
  bool HasCanvas = false;      // the window shows a surface of its own
  port::NativeWindow ParentWindow = 0;  // plays inside this window of another program

  // Operations.
  void Show();
  void Hide();
  int ShowModal();
  void Close();
  bool CloseQuery();
  void Repaint();  // erase (paint the canvas) and show it all now
  bool Active() const { return active_; }
  bool Visible() const { return visible_; }
  bool Modal() const { return modal_; }
  int ModalResult = mrNone;
  port::WindowId Handle();  // creates the host window and its controls on first use
  bool HandleAllocated() const { return window_ != 0; }
  Surface& Canvas() { return canvas_; }
  virtual void Present(port::Rect rect);  // show a rectangle of the canvas now
  TControl* ActiveControl = nullptr;
  const std::vector<TControl*>& Controls() const { return controls_; }

  // Handlers; a form overrides the ones its definition binds.
  virtual void FormCreate() {}
  virtual void FormShow() {}
  virtual void FormDestroy() {}
  virtual void FormCloseQuery(bool& canClose) {}
  virtual void FormKeyDown(int key, unsigned shift) {}
  virtual void FormMouseDown(int button, unsigned shift, int x, int y) {}
  virtual void FormMouseMove(unsigned shift, int x, int y) {}
  virtual void WMEraseBkgnd() {}
  virtual void FormResize(int clientWidth, int clientHeight) {}

  // The runtime's side.
  void DoCreate();
  void DoDestroy();
  void SetActive(bool active) { active_ = active; }
  void AddControl(TControl* control) { controls_.push_back(control); }
  void RemoveControl(TControl* control);

 private:
  port::WindowId window_ = 0;
  bool active_ = false;
  bool visible_ = false;
  bool modal_ = false;
  bool destroyed_ = false;
  Surface canvas_;
  std::vector<TControl*> controls_;
};

}  // namespace rt
