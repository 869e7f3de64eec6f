/*
 * Implements the control kinds on top of TControl's stored state. Setters change that state
 * through Mutable and call Changed to pass it to the host, while the Host... methods take user
 * actions, check or adjust them, and store the result the same way before raising events. Handlers
 * therefore read the new state when they run. Images and glyphs are kept as surfaces in the
 * control, and the widget state carries a view of them.
 */
#include "runtime/controls.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/form.h"

namespace rt {

Pixel ColorToPixel(TColor color) {
  if (color < 0) {
    // Compared as unsigned because the system colours have the top bit set and are negative as
    // TColor. clNone is negative too and so ends in the default case.
    switch (static_cast<std::uint32_t>(color)) {
      case 0x80000005u:  // clWindow
        return kWhite;
      case 0x80000008u:  // clWindowText
        return kBlack;
      default:  // clBtnFace and the other face colours
        return kBtnFacePixel;
    }
  }
  // The lowest byte is red, so 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
  const auto c = static_cast<std::uint32_t>(color);
  return Rgb(c & 255, (c >> 8) & 255, (c >> 16) & 255);
}

Pixel ParentPixel(const TControl* parent) {
  // A parent that keeps no colour of its own (alpha 0) shows the face colour.
  if (parent == nullptr || (parent->State().colour >> 24) == 0) return kBtnFacePixel;
  return parent->State().colour;
}

// ---- TLabel ----

TLabel::TLabel(TForm& form, TControl* parent, std::string name)
    : TControl(form, parent, port::WidgetKind::Label, std::move(name)) {}

void TLabel::SetAlignment(port::TextAlign align) {
  Mutable().align = align;
  Changed();
}

void TLabel::SetWordWrap(bool wrap) {
  Mutable().wordWrap = wrap;
  Changed();
}

// ---- TButton ----

TButton::TButton(TForm& form, TControl* parent, std::string name)
    : TControl(form, parent, port::WidgetKind::Button, std::move(name)) {}

TButton::TButton(TForm& form, TControl* parent, std::string name, port::WidgetKind kind)
    : TControl(form, parent, kind, std::move(name)) {}

void TButton::SetDefault(bool value) {
  Mutable().isDefault = value;
  Changed();
}

void TButton::SetCancel(bool value) {
  Mutable().isCancel = value;
  Changed();
}

void TButton::Click() {
  // As the library we mirror does: even a button without a result of its own sets it (to none).
  Form().ModalResult = ModalResult;
  if (OnClick) OnClick();
}

// ---- TBitBtn ----

namespace {

// The kinds' glyphs: two 18 x 18 images (enabled, greyed); alpha 0 is transparent.
constexpr int kGlyphSide = 18;

Surface KindGlyph(TBitBtnKind kind) {
  Surface g(2 * kGlyphSide, kGlyphSide, 0);
  auto plot = [&](int x, int y, Pixel on, Pixel grey) {
    // The bounds check also keeps the two images apart: without it, x = 18 would draw into the
    // first column of the greyed one.
    if (x < 0 || y < 0 || x >= kGlyphSide || y >= kGlyphSide) return;
    g.Set(x, y, on);
    g.Set(kGlyphSide + x, y, grey);
  };
  // Draws a 2 x 2 block with (x, y) as its top-left corner, so strokes reach one pixel further
  // right and down than their coordinates say.
  auto thick = [&](int x, int y, Pixel on, Pixel grey) {
    plot(x, y, on, grey);
    plot(x + 1, y, on, grey);
    plot(x, y + 1, on, grey);
    plot(x + 1, y + 1, on, grey);
  };
  const Pixel grey = Rgb(128, 128, 128);
  switch (kind) {
    case TBitBtnKind::OK: {
      const Pixel green = Rgb(0, 128, 0);
      // Runs from (3, 8) down to (7, 12), where the long stroke starts and climbs to (15, 4).
      for (int i = 0; i <= 4; ++i) thick(3 + i, 8 + i, green, grey);        // short stroke
      for (int i = 0; i <= 8; ++i) thick(7 + i, 12 - i, green, grey);      // long stroke
      break;
    }
    case TBitBtnKind::Cancel: {
      const Pixel red = Rgb(192, 0, 0);
      // The diagonals start at (3, 3) and (13, 3) and, with the thick blocks, fill a square from 3
      // to 14 both ways.
      for (int i = 0; i <= 10; ++i) {
        thick(3 + i, 3 + i, red, grey);
        thick(13 - i, 3 + i, red, grey);
      }
      break;
    }
    case TBitBtnKind::Help: {
      const Pixel blue = Rgb(0, 0, 160);
      // A question mark: a hook of five strokes and a dot.
      for (int x = 6; x <= 10; ++x) thick(x, 2, blue, grey);
      for (int y = 3; y <= 6; ++y) thick(11, y, blue, grey);
      thick(4, 4, blue, grey);
      for (int i = 0; i <= 2; ++i) thick(10 - i, 7 + i, blue, grey);
      thick(8, 10, blue, grey);
      thick(8, 11, blue, grey);
      thick(8, 14, blue, grey);
      break;
    }
    case TBitBtnKind::Custom:
      return Surface();
  }
  return g;
}

}  // namespace

TBitBtn::TBitBtn(TForm& form, TControl* parent, std::string name)
    : TButton(form, parent, std::move(name)) {}

void TBitBtn::SetKind(TBitBtnKind kind) {
  kind_ = kind;
  switch (kind) {
    case TBitBtnKind::OK:
      SetCaption("OK");
      ModalResult = mrOk;
      SetDefault(true);
      break;
    case TBitBtnKind::Cancel:
      SetCaption("Cancel");
      ModalResult = mrCancel;
      SetCancel(true);
      break;
    case TBitBtnKind::Help:
      SetCaption("&Help");
      ModalResult = mrNone;
      break;
    case TBitBtnKind::Custom:
      break;
  }
  // The drawn glyphs leave their bottom-left pixel at alpha 0, so SetGlyph removes no colour from
  // them. Custom leaves the caption, result and glyph as they were.
  if (kind != TBitBtnKind::Custom) SetGlyph(KindGlyph(kind), 2);
}

void TBitBtn::SetGlyph(Surface glyph, int numGlyphs) {
  // As in the library we mirror, the bottom-left pixel's colour is the glyph's transparent colour.
  if (!glyph.Empty()) {
    // The key is a copy, so clearing the corner pixel itself does not upset the later comparisons.
    // A corner that is already transparent means there is no colour to remove.
    const Pixel key = glyph.At(0, glyph.Height() - 1);
    if ((key >> 24) != 0)
      for (int y = 0; y < glyph.Height(); ++y)
        for (int x = 0; x < glyph.Width(); ++x)
          if (glyph.At(x, y) == key) glyph.Set(x, y, 0);
  }
  glyph_ = std::move(glyph);
  numGlyphs_ = std::max(numGlyphs, 1);
  // The view is taken from glyph_, which lives as long as the control, and not from the parameter,
  // which ends with this call.
  Mutable().image = glyph_.Empty() ? port::ImageView{} : glyph_.View();
  Changed();
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(TForm& form, TControl* parent, std::string name)
    : TControl(form, parent, port::WidgetKind::CheckBox, std::move(name)) {}

void TCheckBox::SetChecked(bool checked) {
  // Returning on an equal value also ends the recursion when an OnClick handler sets the same
  // check again.
  if (State().checked == checked) return;
  Mutable().checked = checked;
  Changed();
  if (OnClick) OnClick();
}

// ---- TEdit ----

char UpperCaseChar(char ch) {
  // Plain char may be signed, which would make 0xE9 negative and miss the range; as unsigned it
  // becomes 0xC9. The same subtraction would turn 0xF7 into the multiplication sign and 0xFF into
  // sharp s, so both are left out.
  const auto c = static_cast<unsigned char>(ch);
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
    return static_cast<char>(c - 0x20);
  return ch;
}

TEdit::TEdit(TForm& form, TControl* parent, std::string name)
    : TControl(form, parent, port::WidgetKind::Edit, std::move(name)) {}

std::string TEdit::Normalised(std::string text) const {
  if (charCase_ == TEditCharCase::UpperCase)
    for (char& c : text) c = UpperCaseChar(c);
  return text;
}

void TEdit::SetText(const std::string& text) {
  // The comparison uses the normalised text: an upper-case box holding "ABC" that is given "abc"
  // sends nothing and raises no OnChange. The length limit is not applied here; HostText does that
  // for typed or pasted text.
  std::string value = Normalised(text);
  if (State().text == value) return;
  Mutable().text = std::move(value);
  Changed();
  if (OnChange) OnChange();
}

void TEdit::SetMaxLength(int length) {
  // A negative length becomes 0, which means no limit.
  Mutable().maxLength = std::max(length, 0);
  Changed();
}

void TEdit::SetCharCase(TEditCharCase charCase) {
  charCase_ = charCase;
  Mutable().text = Normalised(State().text);
  Changed();
}

void TEdit::SetPasswordChar(char ch) {
  Mutable().password = ch != '\0';
  Changed();
}

bool TEdit::HostChar(char& ch) {
  // The handler sees the character as typed, before any change of case. Whatever it puts in its
  // place is still capitalised in an upper-case box: 'b' goes in as 'B'.
  if (OnKeyPress) OnKeyPress(ch);
  if (ch == '\0') return false;
  if (charCase_ == TEditCharCase::UpperCase) ch = UpperCaseChar(ch);
  return true;
}

void TEdit::HostText(const std::string& text) {
  std::string value = Normalised(text);
  // The native box enforces the limit; text pasted past it is cut here all the same.
  if (MaxLength() > 0 && value.size() > static_cast<std::size_t>(MaxLength()))
    value.resize(static_cast<std::size_t>(MaxLength()));
  // Must be worked out before SetText, which stores the value and would make the two equal in any
  // case. Example: an upper-case box limited to 3 holds "ABC" and the host reports "abcd". The
  // value is again "ABC", SetText returns early, and the extra Changed makes the host show "ABC"
  // once more.
  const bool unchanged = value == State().text;
  SetText(value);
  // The host shows what it was given; when the box holds something else, show that.
  if (unchanged && value != text) Changed();
}

void TEdit::HostUpDown(int delta) {
  if (OnUpDownKey && delta != 0) OnUpDownKey(delta > 0 ? 1 : -1);
}

// ---- TUpDown ----

TUpDown::TUpDown(TForm& form, TControl* parent, std::string name)
    : TControl(form, parent, port::WidgetKind::UpDown, std::move(name)) {}

void TUpDown::SetRange(int min, int max) {
  Mutable().minimum = min;
  // Raising the maximum to at least the minimum keeps the bounds valid for std::clamp, whose
  // behaviour is undefined when they are reversed. SetRange(5, 2) gives 5..5 and moves the
  // position to 5.
  Mutable().maximum = std::max(min, max);
  Mutable().position = std::clamp(State().position, Min(), Max());
  Changed();
}

void TUpDown::SetPosition(int position) {
  const int value = std::clamp(position, Min(), Max());
  if (State().position == value) return;
  Mutable().position = value;
  Changed();
}

void TUpDown::HostUpDown(int delta) { Step(delta); }

void TUpDown::Step(int delta) {
  // At a bound the position stays (no wrap), and the step still counts, so OnClick shows the
  // position again.
  const int step = delta > 0 ? 1 : delta < 0 ? -1 : 0;
  // The sum is made in long long because a position at the largest int would overflow when stepped
  // up. After clamping it fits an int again.
  SetPosition(static_cast<int>(std::clamp<long long>(static_cast<long long>(Position()) + step,
                                                     Min(), Max())));
  if (OnClick) OnClick();
}

// ---- TCheckListBox ----

TCheckListBox::TCheckListBox(TForm& form, TControl* parent, std::string name)
    : TControl(form, parent, port::WidgetKind::CheckListBox, std::move(name)) {}

void TCheckListBox::SetItems(std::vector<std::string> items) {
  // Sized before the move, while items still holds its elements. The two lists must keep the same
  // length, since the index checks below test only against Count. New items start unchecked.
  Mutable().itemChecks.assign(items.size(), false);
  Mutable().items = std::move(items);
  // A selection that still fits is kept by position: index 4 is dropped when three items remain,
  // index 2 stays.
  if (ItemIndex() >= Count()) Mutable().itemIndex = -1;
  Changed();
}

bool TCheckListBox::Checked(int index) const {
  // An index outside the list counts as unchecked, so callers may pass an ItemIndex of -1.
  return index >= 0 && index < Count() && State().itemChecks[static_cast<std::size_t>(index)];
}

void TCheckListBox::SetChecked(int index, bool checked) {
  if (index < 0 || index >= Count()) return;
  Mutable().itemChecks[static_cast<std::size_t>(index)] = checked;
  Changed();
}

void TCheckListBox::SetItemIndex(int index) {
  Mutable().itemIndex = (index >= 0 && index < Count()) ? index : -1;
  Changed();
}

void TCheckListBox::SetTopIndex(int index) {
  // The inner max keeps the upper bound at 0 for an empty list. topIndex_ keeps the program's last
  // request even after ForgetScroll has put -1 in the widget state.
  topIndex_ = std::clamp(index, 0, std::max(Count() - 1, 0));
  Mutable().topIndex = topIndex_;
  Changed();
}

void TCheckListBox::SetItemHeight(int height) {
  Mutable().itemHeight = height;
  Changed();
}

// Once the user has worked the list, its scroll position is theirs: the host keeps it until the
// program asks for a new top item (a topIndex below 0 in the widget state means "leave it").
void TCheckListBox::ForgetScroll() { Mutable().topIndex = -1; }

void TCheckListBox::HostItemCheck(int index, bool checked) {
  if (index < 0 || index >= Count()) return;
  // Has to come before Changed, or the update would carry the old top item and scroll the list
  // back under the user.
  ForgetScroll();
  Mutable().itemIndex = index;
  Mutable().itemChecks[static_cast<std::size_t>(index)] = checked;
  Changed();
  if (OnClickCheck) OnClickCheck();
}

void TCheckListBox::HostItemIndex(int index) {
  // Unlike a check event, -1 is accepted here: it means no item is selected.
  if (index < -1 || index >= Count()) return;
  ForgetScroll();
  Mutable().itemIndex = index;
  Changed();
}

// ---- TPageControl, TTabSheet ----

TPageControl::TPageControl(TForm& form, TControl* parent, std::string name)
    : TControl(form, parent, port::WidgetKind::PageControl, std::move(name)) {}

TTabSheet* TPageControl::ActivePage() const {
  const int i = ActivePageIndex();
  // The stored index may have no page behind it, for instance while the control has no sheets; the
  // result is then null.
  return i >= 0 && i < static_cast<int>(pages_.size()) ? pages_[static_cast<std::size_t>(i)]
                                                       : nullptr;
}

void TPageControl::SetActivePage(TTabSheet* page) {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  // A null page or a sheet of another page control is ignored and the current page stays.
  if (it == pages_.end()) return;
  Mutable().activePage = static_cast<int>(it - pages_.begin());
  Changed();
}

void TPageControl::HostPage(int page) {
  if (page < 0 || page >= static_cast<int>(pages_.size())) return;
  Mutable().activePage = page;
  Changed();
}

TTabSheet::TTabSheet(TForm& form, TPageControl& pageControl, std::string name)
    : TControl(form, &pageControl, port::WidgetKind::TabSheet, std::move(name)),
      pageControl_(pageControl) {
  // Sheets are listed in the order they are constructed, and that order gives the page numbers.
  pageControl_.pages_.push_back(this);
}

// Uses the page control's list, so the page control must still exist when its sheets are
// destroyed.
TTabSheet::~TTabSheet() { std::erase(pageControl_.pages_, this); }

int TTabSheet::PageIndex() const {
  const auto& pages = pageControl_.pages_;
  // The sheet is listed from its constructor to its destructor, so the search finds it.
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

// ---- TGroupBox, TPanel, TImage ----

TGroupBox::TGroupBox(TForm& form, TControl* parent, std::string name)
    : TControl(form, parent, port::WidgetKind::GroupBox, std::move(name)) {}

TPanel::TPanel(TForm& form, TControl* parent, std::string name)
    : TControl(form, parent, port::WidgetKind::Panel, std::move(name)) {
  // Written without Changed, because no widget can exist yet during construction; Realise passes
  // these values on when it creates one. color_ already holds its default here.
  Mutable().bevelWidth = 1;
  Mutable().colour = ColorToPixel(color_);
}

void TPanel::SetBevelWidth(int width) {
  Mutable().bevelWidth = std::max(width, 0);
  Changed();
}

void TPanel::SetColor(TColor color) {
  color_ = color;
  Mutable().colour = ColorToPixel(color);
  Changed();
}

TImage::TImage(TForm& form, TControl* parent, std::string name)
    : TControl(form, parent, port::WidgetKind::Image, std::move(name)) {}

void TImage::SetPicture(Surface picture) {
  picture_ = std::move(picture);
  // As with a glyph, the view is taken from the stored surface after the move, and an empty
  // picture gives an empty view.
  Mutable().image = picture_.Empty() ? port::ImageView{} : picture_.View();
  Changed();
}

}  // namespace rt
