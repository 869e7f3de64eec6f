// The control kinds that forms are built from. Each keeps its whole state in the runtime and
// raises its events here, so every handler runs the same on every host; the host only shows the
// state and reports what the user did.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/control.h"
#include "runtime/surface.h"

namespace rt {

// Colours as the forms store them: 0x00BBGGRR, or a negative system colour.
using TColor = std::int32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = -1;
inline constexpr TColor clBtnFace = static_cast<TColor>(0x8000000Fu);
inline constexpr TColor clWindow = static_cast<TColor>(0x80000005u);
// The face colour of buttons, panels and dialogs on every host.
inline constexpr Pixel kBtnFacePixel = Rgb(192, 192, 192);
// The surface pixel of a colour; system colours resolve to their fixed values.
Pixel ColorToPixel(TColor color);

using TNotifyEvent = std::function<void()>;

class TLabel : public TControl {
 public:
  TLabel(TForm& form, TControl* parent, std::string name);
  void SetAlignment(port::TextAlign align);
  port::TextAlign Alignment() const { return State().align; }
  void SetWordWrap(bool wrap);
  bool WordWrap() const { return State().wordWrap; }
  // Labels never size themselves to their text: the bounds are what the form says.
  static constexpr bool AutoSize = false;
};

class TButton : public TControl {
 public:
  TButton(TForm& form, TControl* parent, std::string name);
  int ModalResult = 0;
  TNotifyEvent OnClick;
  bool Default() const { return State().isDefault; }
  void SetDefault(bool value);
  bool Cancel() const { return State().isCancel; }
  void SetCancel(bool value);
  // The form's modal result takes the button's first, then OnClick runs.
  void Click();
  void HostClick() override { Click(); }

 protected:
  TButton(TForm& form, TControl* parent, std::string name, port::WidgetKind kind);
};

enum class TBitBtnKind { Custom, OK, Cancel, Help };

class TBitBtn : public TButton {
 public:
  TBitBtn(TForm& form, TControl* parent, std::string name);
  TBitBtnKind Kind() const { return kind_; }
  // A kind brings its caption, modal result, default or cancel role and its glyph.
  void SetKind(TBitBtnKind kind);
  // The glyph: NumGlyphs images side by side (enabled, greyed, ...); empty for none.
  void SetGlyph(Surface glyph, int numGlyphs);
  const Surface& Glyph() const { return glyph_; }
  int NumGlyphs() const { return numGlyphs_; }

 private:
  TBitBtnKind kind_ = TBitBtnKind::Custom;
  Surface glyph_;
  int numGlyphs_ = 1;
};

class TCheckBox : public TControl {
 public:
  TCheckBox(TForm& form, TControl* parent, std::string name);
  bool Checked() const { return State().checked; }
  // Any change of the check runs OnClick, from the user or from code.
  void SetChecked(bool checked);
  TNotifyEvent OnClick;
  void HostCheck(bool checked) override { SetChecked(checked); }
  void HostClick() override { SetChecked(!Checked()); }
};

enum class TEditCharCase { Normal, UpperCase };

// The capital of an 8-bit (Latin-1) character: ASCII letters and every Latin-1 letter whose
// capital is in Latin-1 (0xE0 to 0xFE but the division sign). Sharp s, y with diaeresis, micro
// and all else stay as they are.
char UpperCaseChar(char ch);

class TEdit : public TControl {
 public:
  TEdit(TForm& form, TControl* parent, std::string name);
  const std::string& Text() const { return State().text; }
  // Every change of the text runs OnChange, from the user or from code.
  void SetText(const std::string& text);
  int MaxLength() const { return State().maxLength; }
  void SetMaxLength(int length);  // 0: no limit
  TEditCharCase CharCase() const { return charCase_; }
  void SetCharCase(TEditCharCase charCase);
  char PasswordChar() const { return State().password ? '*' : '\0'; }
  void SetPasswordChar(char ch);  // '\0' shows the text; any other shows it as '*'
  TNotifyEvent OnChange;
  // Each typed character; setting it to 0 discards it, another value replaces it.
  std::function<void(char&)> OnKeyPress;
  // Up (+1) or Down (-1) pressed in the box.
  std::function<void(int)> OnUpDownKey;

  bool HostChar(char& ch) override;
  void HostText(const std::string& text) override;
  void HostUpDown(int delta) override;

 private:
  std::string Normalised(std::string text) const;
  TEditCharCase charCase_ = TEditCharCase::Normal;
};

class TUpDown : public TControl {
 public:
  TUpDown(TForm& form, TControl* parent, std::string name);
  int Min() const { return State().minimum; }
  int Max() const { return State().maximum; }
  void SetRange(int min, int max);
  int Position() const { return State().position; }
  // Clamped to Min..Max; raises nothing.
  void SetPosition(int position);
  // What a click on an arrow does: one step up (delta > 0) or down within the range, no wrap,
  // then OnClick, also when a bound kept the position.
  void Step(int delta);
  // The user clicked an arrow: the position has moved by one within the range (no wrap).
  TNotifyEvent OnClick;
  void HostUpDown(int delta) override;
};

class TCheckListBox : public TControl {
 public:
  TCheckListBox(TForm& form, TControl* parent, std::string name);
  const std::vector<std::string>& Items() const { return State().items; }
  void SetItems(std::vector<std::string> items);
  int Count() const { return static_cast<int>(State().items.size()); }
  bool Checked(int index) const;
  void SetChecked(int index, bool checked);  // from code: raises nothing
  int ItemIndex() const { return State().itemIndex; }
  void SetItemIndex(int index);
  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int index);  // scrolls the list so that item `index` is the first shown
  void SetItemHeight(int height);
  // The user turned an item's check on or off.
  TNotifyEvent OnClickCheck;

  void HostItemCheck(int index, bool checked) override;
  void HostItemIndex(int index) override;

 private:
  void ForgetScroll();
  int topIndex_ = 0;
};

class TTabSheet;

class TPageControl : public TControl {
 public:
  TPageControl(TForm& form, TControl* parent, std::string name);
  TTabSheet* ActivePage() const;
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const { return State().activePage; }
  const std::vector<TTabSheet*>& Pages() const { return pages_; }
  void HostPage(int page) override;

 private:
  friend class TTabSheet;
  std::vector<TTabSheet*> pages_;
};

class TTabSheet : public TControl {
 public:
  TTabSheet(TForm& form, TPageControl& pageControl, std::string name);
  ~TTabSheet() override;
  TPageControl& PageControl() const { return pageControl_; }
  int PageIndex() const;

 private:
  TPageControl& pageControl_;
};

class TGroupBox : public TControl {
 public:
  TGroupBox(TForm& form, TControl* parent, std::string name);
};

class TPanel : public TControl {
 public:
  TPanel(TForm& form, TControl* parent, std::string name);
  int BevelWidth() const { return State().bevelWidth; }
  void SetBevelWidth(int width);
  TColor Color() const { return color_; }
  void SetColor(TColor color);

 private:
  TColor color_ = clBtnFace;
};

class TImage : public TControl {
 public:
  TImage(TForm& form, TControl* parent, std::string name);
  const Surface& Picture() const { return picture_; }
  void SetPicture(Surface picture);

 private:
  Surface picture_;
};

// The background colour that a control placed on `parent` takes when it follows its parent.
Pixel ParentPixel(const TControl* parent);

}  // namespace rt
