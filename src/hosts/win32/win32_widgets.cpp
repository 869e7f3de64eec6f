// The runtime's controls as native common controls: one mapping per widget kind. The runtime's
// state is authoritative: a control reports what the user did to the sink, and the state sent
// back is applied with notifications held, so it never echoes as a new event.

#include "hosts/win32/win32_host.h"

#include <commctrl.h>
#include <windowsx.h>
#include <algorithm>


namespace win32host {

namespace {

constexpr wchar_t kContainerClass[] = L"ZindleContainer";
constexpr int kControlIdBase = 1000;  // clear of IDOK and IDCANCEL
constexpr UINT_PTR kSubclassId = 1;

COLORREF ToColorRef(std::uint32_t rgb) {
  return RGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
}

// A 32-bit DIB section of `width` pixels of `view` from column `x`, alpha premultiplied: pixels
// with alpha 0 are transparent, all others opaque. Drawn `outWidth` x `outHeight`, each pixel
// repeated: the pictures are pixel art.
HBITMAP ToBitmap(const port::ImageView& view, int x, int width, int outWidth, int outHeight) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = outWidth;
  info.bmiHeader.biHeight = -outHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return nullptr;
  auto* out = static_cast<std::uint32_t*>(bits);
  for (int row = 0; row < outHeight; ++row) {
    const int from = row * view.height / outHeight;
    for (int col = 0; col < outWidth; ++col) {
      const std::uint32_t p =
          view.pixels[static_cast<std::ptrdiff_t>(from) * view.stride + x + col * width / outWidth];
      out[row * outWidth + col] = (p >> 24) == 0 ? 0 : (p | 0xFF000000u);
    }
  }
  return bitmap;
}

// A button's caption keeps this much clear of each side of the button.
constexpr int kButtonInset = 6;

// The size `text` takes in `font`, wrapped at `width` when that is above 0, mnemonic marks
// left out.
SIZE TextExtent(HWND h, HFONT font, const std::wstring& text, int width) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, font);
  RECT need{0, 0, std::max(width, 0), 0};
  if (text.empty()) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    need.bottom = metrics.tmHeight;
  } else {
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &need,
              DT_CALCRECT | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  }
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return {need.right - need.left, need.bottom - need.top};
}

int LineHeight(HWND h, HFONT font) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return std::max<int>(metrics.tmHeight, 1);
}

void SetFont(HWND h, HFONT font) {
  if (font != nullptr && reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0)) != font)
    SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// The line height of the font the layouts were made for: a wrapped label's height holds that
// many lines of it.
constexpr int kLayoutLineHeight = 13;

}  // namespace

struct Win32Host::WidgetRecord {
  port::WidgetId id = 0;
  port::WindowId window = 0;
  port::WidgetId parent = 0;
  port::WidgetKind kind{};
  HWND hwnd = nullptr;     // the outer window: the control, or the container of children
  HWND control = nullptr;  // the native control inside a container (tab control, group frame)
  port::WidgetState state;  // as last applied
  std::vector<port::WidgetId> pages;  // a page control's sheets, in tab order
  HIMAGELIST glyph = nullptr;
  const std::uint32_t* glyphPixels = nullptr;
  HBRUSH brush = nullptr;     // a panel's own colour
  std::vector<std::uint32_t> picture;  // an image's pixels, copied
  int pictureWidth = 0, pictureHeight = 0;
  int appliedTopIndex = -1;
  bool applied = false;  // a first state has been applied in full

  ~WidgetRecord() {
    if (glyph != nullptr) ImageList_Destroy(glyph);
    if (brush != nullptr) DeleteObject(brush);
  }
};

void Win32Host::WidgetRecordDeleter::operator()(WidgetRecord* record) const { delete record; }

HFONT Win32Host::FontFitting(const std::wstring& text, int room) {
  if (narrowFont_ == nullptr || TextExtent(nullptr, font_, text, 0).cx <= room) return font_;
  return narrowFont_;
}

// Fits a label's text into the bounds the layout gave it: a text needing more room than they
// give in the dialog font takes the narrow face; then the label grows to what its font needs,
// downwards, and sideways as its alignment says.
void Win32Host::FitLabel(WidgetRecord& r, const port::WidgetState& s) {
  const std::wstring text = Widen(s.caption);
  const port::Rect b = Scaled(s.bounds);
  HFONT font = font_;
  if (s.wordWrap) {
    const int lines = std::max(1, s.bounds.h / kLayoutLineHeight);
    if (narrowFont_ != nullptr && TextExtent(r.hwnd, font_, text, b.w).cy > lines * LineHeight(r.hwnd, font_))
      font = narrowFont_;
  } else {
    font = FontFitting(text, b.w);
  }
  SetFont(r.hwnd, font);
  RECT g{b.x, b.y, b.x + b.w, b.y + b.h};
  if (!s.wordWrap) {
    const int extra = TextExtent(r.hwnd, font, text, 0).cx + 1 - b.w;
    if (extra > 0) {
      if (s.align == port::TextAlign::Right)
        g.left -= extra;
      else if (s.align == port::TextAlign::Centre)
        g.left -= extra / 2, g.right += extra - extra / 2;
      else
        g.right += extra;
    }
  }
  const int needed = TextExtent(r.hwnd, font, text, s.wordWrap ? g.right - g.left : 0).cy;
  if (needed > g.bottom - g.top) g.bottom = g.top + needed;
  RECT now{};
  GetWindowRect(r.hwnd, &now);
  MapWindowPoints(nullptr, GetParent(r.hwnd), reinterpret_cast<POINT*>(&now), 2);
  if (!EqualRect(&now, &g))
    SetWindowPos(r.hwnd, nullptr, g.left, g.top, g.right - g.left, g.bottom - g.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

bool RowChecked(HWND list, int index) {
  const LRESULT data = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  return data != LB_ERR && data != 0;
}

void InvalidateRow(HWND list, int index) {
  RECT row{};
  if (SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row)) != LB_ERR)
    InvalidateRect(list, &row, FALSE);
}

}  // namespace

// The list's own item height (13 at 96 dpi in the dialogs), else the dialog font's line.
int Win32Host::CheckRowHeight(const port::WidgetState& s) const {
  if (s.itemHeight > 0) return std::clamp(Scaled(s.itemHeight), 1, 255);
  return std::clamp(MulDiv(13, dpi_, 96), 1, 255);
}

// A box of 13 pixels at 96 dpi, less when the row is lower, near the row's left and centred
// on it.
RECT Win32Host::CheckBoxRect(const RECT& row) const {
  const int height = row.bottom - row.top;
  const int side = std::min(Scaled(13), height);
  const int left = row.left + Scaled(2);
  const int top = row.top + (height - side) / 2;
  return {left, top, left + side, top + side};
}

int Win32Host::CheckTextLeft(int rowHeight) const {
  return CheckBoxRect(RECT{0, 0, 0, rowHeight}).right + Scaled(4);
}

void Win32Host::DrawCheckRow(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT& row = item.rcItem;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0 || !IsWindowEnabled(item.hwndItem);
  FillRect(dc, &row, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  if (item.itemID == static_cast<UINT>(-1)) {
    // An empty list with the focus: the focus rectangle alone.
    if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &row);
    return;
  }
  const int index = static_cast<int>(item.itemID);

  RECT box = CheckBoxRect(row);
  UINT boxState = DFCS_BUTTONCHECK | (RowChecked(item.hwndItem, index) ? DFCS_CHECKED : 0) |
                  (disabled ? DFCS_INACTIVE : 0);
  DrawFrameControl(dc, &box, DFC_BUTTON, boxState);

  const int length = static_cast<int>(SendMessageW(item.hwndItem, LB_GETTEXTLEN, item.itemID, 0));
  if (length > 0) {
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    auto font = reinterpret_cast<HFONT>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = SelectObject(dc, font != nullptr ? font : font_);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The ink, from the capitals' top (below the internal leading) to the deepest descender,
    // sits in the middle of the row.
    const int ink = metrics.tmHeight - metrics.tmInternalLeading;
    const int y = row.top + (row.bottom - row.top - ink) / 2 - metrics.tmInternalLeading;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(disabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ExtTextOutW(dc, row.left + CheckTextLeft(row.bottom - row.top), y, ETO_CLIPPED, &row, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    SelectObject(dc, oldFont);
  }
  if (item.itemState & ODS_FOCUS) DrawFocusRect(dc, &row);
}

// The user turned an item's check: shown at once, then told to the runtime, whose answer
// (it may put a check back) comes as the list's new state.
void Win32Host::ToggleRow(port::WidgetId list, int index) {
  WidgetRecord* r = WidgetOf(list);
  if (r == nullptr || index < 0 || index >= static_cast<int>(SendMessageW(r->hwnd, LB_GETCOUNT, 0, 0))) return;
  const bool on = !RowChecked(r->hwnd, index);
  SendMessageW(r->hwnd, LB_SETITEMDATA, static_cast<WPARAM>(index), on ? 1 : 0);
  InvalidateRow(r->hwnd, index);
  if (sink_ != nullptr) sink_->OnItemCheck(list, index, on);
}

namespace {

LRESULT CALLBACK ControlSubclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR self) {
  return reinterpret_cast<Win32Host*>(self)->HandleControlMessage(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK ContainerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32Host*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCCREATE) {
    self = static_cast<Win32Host*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  if (self != nullptr) return self->HandleMessage(hwnd, message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void RegisterContainerClass(HINSTANCE instance) {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ContainerProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.lpszClassName = kContainerClass;
  RegisterClassExW(&wc);
}

}  // namespace

Win32Host::WidgetRecord* Win32Host::WidgetOf(port::WidgetId id) {
  auto it = widgets_.find(id);
  return it == widgets_.end() ? nullptr : it->second.get();
}

Win32Host::WidgetRecord* Win32Host::WidgetOfHwnd(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  for (auto& [id, r] : widgets_)
    if (r->hwnd == hwnd || r->control == hwnd) return r.get();
  return nullptr;
}

void Win32Host::DropWidgetsOf(port::WindowId window) {
  std::erase_if(widgets_, [window](const auto& r) { return r.second->window == window; });
}

HWND Win32Host::ParentHwnd(port::WindowId window, port::WidgetId parent) {
  if (WidgetRecord* p = WidgetOf(parent); p != nullptr && p->window == window) return p->hwnd;
  WindowRecord* w = WindowOf(window);
  return w != nullptr ? w->hwnd : nullptr;
}

port::WidgetId Win32Host::CreateWidget(port::WindowId window, port::WidgetId parent,
                                       port::WidgetKind kind, const port::WidgetState& state) {
  HWND container = ParentHwnd(window, parent);
  if (container == nullptr) return 0;
  RegisterContainerClass(instance_);
  WidgetRecord* parentRecord = WidgetOf(parent);

  const port::WidgetId id = nextWidget_++;
  std::unique_ptr<WidgetRecord, WidgetRecordDeleter> record(new WidgetRecord);
  WidgetRecord& r = *record;
  r.id = id;
  r.window = window;
  r.parent = parent;
  r.kind = kind;

  const port::Rect b = Scaled(state.bounds);
  const auto controlId = reinterpret_cast<HMENU>(static_cast<INT_PTR>(kControlIdBase + id));
  const DWORD child = WS_CHILD | WS_CLIPSIBLINGS;
  auto make = [&](DWORD exStyle, const wchar_t* cls, DWORD style, HWND into, const port::Rect& at) {
    HWND h = CreateWindowExW(exStyle, cls, L"", child | style, at.x, at.y, at.w, at.h, into,
                             controlId, instance_, this);
    if (h != nullptr) SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return h;
  };
  const port::Rect whole{0, 0, b.w, b.h};
  ++applying_;
  switch (kind) {
    case port::WidgetKind::Label: {
      DWORD style = state.align == port::TextAlign::Centre  ? SS_CENTER
                    : state.align == port::TextAlign::Right ? SS_RIGHT
                    : state.wordWrap                        ? SS_LEFT
                                                            : SS_LEFTNOWORDWRAP;
      r.hwnd = make(0, WC_STATICW, style, container, b);
      break;
    }
    case port::WidgetKind::Button:
      r.hwnd = make(0, WC_BUTTONW, WS_TABSTOP | (state.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                    container, b);
      break;
    case port::WidgetKind::CheckBox:
      r.hwnd = make(0, WC_BUTTONW, WS_TABSTOP | BS_AUTOCHECKBOX, container, b);
      break;
    case port::WidgetKind::Edit:
      r.hwnd = make(WS_EX_CLIENTEDGE, WC_EDITW,
                    WS_TABSTOP | ES_AUTOHSCROLL | (state.password ? ES_PASSWORD : 0), container, b);
      break;
    case port::WidgetKind::UpDown:
      r.hwnd = make(0, UPDOWN_CLASSW, WS_TABSTOP | UDS_ARROWKEYS, container, b);
      if (r.hwnd != nullptr) {
        // The runtime keeps the position: the control only reports steps, from a middle that
        // never reaches an end.
        SendMessageW(r.hwnd, UDM_SETRANGE32, static_cast<WPARAM>(-1000000), 1000000);
        SendMessageW(r.hwnd, UDM_SETPOS32, 0, 0);
      }
      break;
    case port::WidgetKind::CheckListBox:
      // Rows of exactly the list's item height, drawn here; each item's data is its check.
      r.hwnd = make(WS_EX_CLIENTEDGE, WC_LISTBOXW,
                    WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
                        LBS_NOINTEGRALHEIGHT,
                    container, b);
      break;
    case port::WidgetKind::PageControl:
      r.hwnd = make(WS_EX_CONTROLPARENT, kContainerClass, WS_CLIPCHILDREN, container, b);
      if (r.hwnd != nullptr) {
        r.control = make(0, WC_TABCONTROLW, WS_TABSTOP | WS_VISIBLE, r.hwnd, whole);
        // Below its sheets, which it must not paint over.
        SetWindowPos(r.control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      }
      break;
    case port::WidgetKind::TabSheet:
      r.hwnd = make(WS_EX_CONTROLPARENT, kContainerClass, WS_CLIPCHILDREN, container, b);
      if (r.hwnd != nullptr && parentRecord != nullptr &&
          parentRecord->kind == port::WidgetKind::PageControl && parentRecord->control != nullptr) {
        const std::wstring caption = Widen(state.caption);
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(caption.c_str());
        TabCtrl_InsertItem(parentRecord->control, static_cast<int>(parentRecord->pages.size()), &item);
        parentRecord->pages.push_back(id);
      }
      break;
    case port::WidgetKind::GroupBox:
      // The frame covers the whole container but paints no interior: the container paints it.
      r.hwnd = make(WS_EX_CONTROLPARENT, kContainerClass, 0, container, b);
      if (r.hwnd != nullptr) {
        r.control = make(0, WC_BUTTONW, BS_GROUPBOX | WS_VISIBLE, r.hwnd, whole);
        SetWindowPos(r.control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      }
      break;
    case port::WidgetKind::Panel:
    case port::WidgetKind::Image:
      r.hwnd = make(WS_EX_CONTROLPARENT, kContainerClass, WS_CLIPCHILDREN, container, b);
      break;
  }
  --applying_;
  if (r.hwnd == nullptr) return 0;
  // A new child goes to the bottom of its siblings; a container's own frame (tab strip, group
  // frame) stays below them all, so it never paints over them.
  if (parentRecord != nullptr && parentRecord->control != nullptr)
    SetWindowPos(parentRecord->control, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  SetWindowSubclass(r.hwnd, ControlSubclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  if (r.control != nullptr)
    SetWindowSubclass(r.control, ControlSubclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));

  widgets_[id] = std::move(record);
  // The first state is applied in full.
  r.state = state;
  r.state.caption += '\x01';  // differs from any caption, so the first apply sets everything
  r.state.items.push_back("\x01");
  r.state.text += '\x01';
  ApplyState(r, state);
  return id;
}

void Win32Host::UpdateWidget(port::WidgetId widget, const port::WidgetState& state) {
  if (WidgetRecord* r = WidgetOf(widget)) ApplyState(*r, state);
}

void Win32Host::FocusWidget(port::WidgetId widget) {
  WidgetRecord* r = WidgetOf(widget);
  if (r == nullptr) return;
  HWND target = r->kind == port::WidgetKind::PageControl && r->control != nullptr ? r->control : r->hwnd;
  SetFocus(target);
}

void Win32Host::ApplyVisibility(WidgetRecord& r) {
  bool visible = r.state.visible;
  if (r.kind == port::WidgetKind::TabSheet) {
    if (WidgetRecord* p = WidgetOf(r.parent)) {
      const auto it = std::find(p->pages.begin(), p->pages.end(), r.id);
      visible = visible && it != p->pages.end() && (it - p->pages.begin()) == p->state.activePage;
    }
  }
  if ((IsWindowVisible(r.hwnd) != FALSE || (GetWindowLongW(r.hwnd, GWL_STYLE) & WS_VISIBLE)) != visible)
    ::ShowWindow(r.hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

void Win32Host::SetGlyph(WidgetRecord& r, const port::ImageView& image) {
  BUTTON_IMAGELIST list{};
  if (r.glyph != nullptr) {
    list.himl = nullptr;
    SendMessageW(r.hwnd, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
    ImageList_Destroy(r.glyph);
    r.glyph = nullptr;
  }
  r.glyphPixels = image.pixels;
  if (image.pixels == nullptr || image.width <= 0 || image.height <= 0) return;
  // Two images side by side (enabled, greyed) when the glyph is twice as wide as high.
  const bool two = image.width >= 2 * image.height;
  const int side = two ? image.width / 2 : image.width;
  const int outWidth = Scaled(side), outHeight = Scaled(image.height);
  r.glyph = ImageList_Create(outWidth, outHeight, ILC_COLOR32, 6, 0);
  HBITMAP normal = ToBitmap(image, 0, side, outWidth, outHeight);
  HBITMAP greyed = two ? ToBitmap(image, side, side, outWidth, outHeight) : nullptr;
  // One image per button state: normal, hot, pressed, disabled, defaulted, stylus hot.
  for (int state = 1; state <= 6; ++state)
    ImageList_Add(r.glyph, state == 4 && greyed != nullptr ? greyed : normal, nullptr);
  if (normal != nullptr) DeleteObject(normal);
  if (greyed != nullptr) DeleteObject(greyed);
  list.himl = r.glyph;
  list.margin = {2, 0, 2, 0};
  list.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
  SendMessageW(r.hwnd, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&list));
}

void Win32Host::ApplyState(WidgetRecord& r, const port::WidgetState& s) {
  ++applying_;
  const port::WidgetState old = r.state;
  const bool first = !r.applied;
  r.applied = true;
  r.state = s;
  HWND h = r.hwnd;

  const port::Rect b = Scaled(s.bounds);
  const port::Rect& ob = old.bounds;
  if (first || ob.x != s.bounds.x || ob.y != s.bounds.y || ob.w != s.bounds.w || ob.h != s.bounds.h) {
    SetWindowPos(h, nullptr, b.x, b.y, b.w, b.h, SWP_NOZORDER | SWP_NOACTIVATE);
    if (r.control != nullptr)
      SetWindowPos(r.control, nullptr, 0, 0, b.w, b.h, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if ((IsWindowEnabled(h) != FALSE) != s.enabled) EnableWindow(h, s.enabled ? TRUE : FALSE);
  if (r.control != nullptr && (IsWindowEnabled(r.control) != FALSE) != s.enabled)
    EnableWindow(r.control, s.enabled ? TRUE : FALSE);

  switch (r.kind) {
    case port::WidgetKind::Label:
      if (old.caption != s.caption) SetWindowTextW(h, Widen(s.caption).c_str());
      FitLabel(r, s);
      break;
    case port::WidgetKind::CheckBox:
      if (old.caption != s.caption || first) {
        const std::wstring caption = Widen(s.caption);
        SetWindowTextW(h, caption.c_str());
        // The caption starts after the box and its gap.
        const int room = b.w - GetSystemMetrics(SM_CXMENUCHECK) - Scaled(4);
        SetFont(h, FontFitting(caption, room));
      }
      SendMessageW(h, BM_SETCHECK, s.checked ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case port::WidgetKind::Button: {
      const bool glyphChanged = s.image.pixels != r.glyphPixels || old.image.width != s.image.width ||
                                old.image.height != s.image.height;
      if (old.isDefault != s.isDefault)
        SendMessageW(h, BM_SETSTYLE, s.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
      if (glyphChanged) SetGlyph(r, s.image);
      if (old.caption != s.caption || glyphChanged || first) {
        const std::wstring caption = Widen(s.caption);
        SetWindowTextW(h, caption.c_str());
        // The caption keeps clear of the button's edges and of its glyph.
        int glyph = 0;
        if (s.image.pixels != nullptr && s.image.height > 0)
          glyph = Scaled(s.image.width >= 2 * s.image.height ? s.image.width / 2 : s.image.width) + 4;
        SetFont(h, FontFitting(caption, b.w - 2 * Scaled(kButtonInset) - glyph));
      }
      break;
    }
    case port::WidgetKind::Edit: {
      SendMessageW(h, EM_SETLIMITTEXT, s.maxLength > 0 ? s.maxLength : 0x7FFFFFFE, 0);
      if (old.password != s.password || first) {
        SendMessageW(h, EM_SETPASSWORDCHAR, s.password ? L'*' : 0, 0);
        InvalidateRect(h, nullptr, TRUE);
      }
      const std::wstring text = FromLatin1(s.text);
      const int length = GetWindowTextLengthW(h);
      std::wstring current(static_cast<std::size_t>(length) + 1, L'\0');
      GetWindowTextW(h, current.data(), length + 1);
      current.resize(static_cast<std::size_t>(length));
      if (current != text) {
        // A replaced text (a letter upper-cased) keeps the caret where it was.
        DWORD start = 0, end = 0;
        SendMessageW(h, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        SetWindowTextW(h, text.c_str());
        if (!first && GetFocus() == h) {
          const auto at = static_cast<WPARAM>(std::min<std::size_t>(end, text.size()));
          SendMessageW(h, EM_SETSEL, at, static_cast<LPARAM>(at));
        }
      }
      break;
    }
    case port::WidgetKind::UpDown:
      break;
    case port::WidgetKind::CheckListBox: {
      const int rowHeight = CheckRowHeight(s);
      if (static_cast<int>(SendMessageW(h, LB_GETITEMHEIGHT, 0, 0)) != rowHeight) {
        SendMessageW(h, LB_SETITEMHEIGHT, 0, rowHeight);
        InvalidateRect(h, nullptr, TRUE);
      }
      if (old.items != s.items || static_cast<int>(SendMessageW(h, LB_GETCOUNT, 0, 0)) != static_cast<int>(s.items.size())) {
        // One face for the whole list: the narrow one when any caption needs it. The room is
        // what the scroll bar and the check box leave of the row.
        const int room = b.w - 2 * GetSystemMetrics(SM_CXEDGE) - GetSystemMetrics(SM_CXVSCROLL) -
                         CheckTextLeft(rowHeight) - Scaled(2);
        HFONT font = font_;
        for (const std::string& caption : s.items)
          if (FontFitting(Widen(caption), room) != font_) font = narrowFont_;
        SetFont(h, font);
        SendMessageW(h, WM_SETREDRAW, FALSE, 0);
        SendMessageW(h, LB_RESETCONTENT, 0, 0);
        for (const std::string& caption : s.items)
          SendMessageW(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(caption).c_str()));
        SendMessageW(h, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(h, nullptr, TRUE);
        r.appliedTopIndex = -1;
      }
      const int count = static_cast<int>(SendMessageW(h, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        const bool on = i < static_cast<int>(s.itemChecks.size()) && s.itemChecks[static_cast<std::size_t>(i)];
        if (RowChecked(h, i) != on) {
          SendMessageW(h, LB_SETITEMDATA, static_cast<WPARAM>(i), on ? 1 : 0);
          InvalidateRow(h, i);
        }
      }
      const int caret = static_cast<int>(SendMessageW(h, LB_GETCURSEL, 0, 0));
      if (caret != s.itemIndex)
        SendMessageW(h, LB_SETCURSEL, s.itemIndex >= 0 && s.itemIndex < count ? s.itemIndex : -1, 0);
      // The runtime asks for a top item only when it sets one; otherwise the user's scrolling stays.
      if (s.topIndex >= 0 && s.topIndex != r.appliedTopIndex && s.topIndex < count)
        SendMessageW(h, LB_SETTOPINDEX, static_cast<WPARAM>(s.topIndex), 0);
      r.appliedTopIndex = s.topIndex;
      break;
    }
    case port::WidgetKind::PageControl:
      if (r.control != nullptr && TabCtrl_GetCurSel(r.control) != s.activePage &&
          s.activePage < static_cast<int>(r.pages.size()))
        TabCtrl_SetCurSel(r.control, s.activePage);
      for (port::WidgetId page : r.pages)
        if (WidgetRecord* p = WidgetOf(page)) ApplyVisibility(*p);
      break;
    case port::WidgetKind::TabSheet:
      if (WidgetRecord* p = WidgetOf(r.parent); p != nullptr && p->control != nullptr && old.caption != s.caption) {
        const auto it = std::find(p->pages.begin(), p->pages.end(), r.id);
        if (it != p->pages.end()) {
          const std::wstring caption = Widen(s.caption);
          TCITEMW item{};
          item.mask = TCIF_TEXT;
          item.pszText = const_cast<wchar_t*>(caption.c_str());
          TabCtrl_SetItem(p->control, static_cast<int>(it - p->pages.begin()), &item);
        }
      }
      break;
    case port::WidgetKind::GroupBox:
      if (old.caption != s.caption && r.control != nullptr)
        SetWindowTextW(r.control, Widen(s.caption).c_str());
      break;
    case port::WidgetKind::Panel:
      if (r.brush != nullptr) DeleteObject(r.brush);
      r.brush = (s.colour >> 24) != 0 ? CreateSolidBrush(ToColorRef(s.colour)) : nullptr;
      InvalidateRect(h, nullptr, TRUE);
      break;
    case port::WidgetKind::Image:
      r.picture.clear();
      r.pictureWidth = r.pictureHeight = 0;
      if (s.image.pixels != nullptr && s.image.width > 0 && s.image.height > 0) {
        // The runtime may replace its pixels at any time: keep a copy.
        r.pictureWidth = s.image.width;
        r.pictureHeight = s.image.height;
        r.picture.resize(static_cast<std::size_t>(s.image.width) * s.image.height);
        for (int y = 0; y < s.image.height; ++y)
          std::copy_n(s.image.pixels + static_cast<std::ptrdiff_t>(y) * s.image.stride, s.image.width,
                      r.picture.begin() + static_cast<std::ptrdiff_t>(y) * s.image.width);
      }
      InvalidateRect(h, nullptr, TRUE);
      break;
  }
  ApplyVisibility(r);
  --applying_;
}

HBRUSH Win32Host::BackgroundBrush(HWND container) {
  // The nearest panel with a colour of its own, else the dialog face.
  for (HWND h = container; h != nullptr; h = GetParent(h)) {
    WidgetRecord* r = WidgetOfHwnd(h);
    if (r == nullptr) break;
    if (r->brush != nullptr) return r->brush;
  }
  return GetSysColorBrush(COLOR_BTNFACE);
}

void Win32Host::PaintContainer(WidgetRecord& r, HDC dc) {
  RECT rect;
  GetClientRect(r.hwnd, &rect);
  HBRUSH background = BackgroundBrush(r.hwnd);
  if (r.kind == port::WidgetKind::Panel) {
    FillRect(dc, &rect, background);
    for (int i = 0; i < r.state.bevelWidth; ++i) {
      DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
      InflateRect(&rect, -1, -1);
    }
    return;
  }
  if (r.kind != port::WidgetKind::Image) {
    FillRect(dc, &rect, background);
    return;
  }
  FillRect(dc, &rect, background);
  if (r.picture.empty()) return;
  // Transparent pixels take the background's colour.
  LOGBRUSH brush{};
  GetObjectW(background, sizeof brush, &brush);
  const std::uint32_t face = 0xFF000000u | (GetRValue(brush.lbColor) << 16) |
                             (GetGValue(brush.lbColor) << 8) | GetBValue(brush.lbColor);
  std::vector<std::uint32_t> pixels(r.picture);
  for (std::uint32_t& p : pixels) p = (p >> 24) == 0 ? face : p;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = r.pictureWidth;
  info.bmiHeader.biHeight = -r.pictureHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // Each pixel repeated at a higher DPI: the pictures are pixel art.
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchDIBits(dc, 0, 0, Scaled(r.pictureWidth), Scaled(r.pictureHeight), 0, 0, r.pictureWidth,
                r.pictureHeight, pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

port::WidgetId Win32Host::DialogButton(port::WindowId window, bool isDefault) {
  for (auto& [id, r] : widgets_) {
    if (r->window != window || r->kind != port::WidgetKind::Button) continue;
    if (!(isDefault ? r->state.isDefault : r->state.isCancel)) continue;
    if (!IsWindowEnabled(r->hwnd) || !IsWindowVisible(r->hwnd)) continue;
    return id;
  }
  return 0;
}

bool Win32Host::Forward(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_COMMAND: {
      if (applying_ > 0 || sink_ == nullptr) return true;
      HWND from = reinterpret_cast<HWND>(lParam);
      const int code = HIWORD(wParam);
      WidgetRecord* r = WidgetOfHwnd(from);
      if (r == nullptr && from == nullptr) {
        // Enter and Esc from the dialog keys: the default and the cancel button.
        const int command = LOWORD(wParam);
        WindowRecord* w = WindowOfHwnd(GetAncestor(hwnd, GA_ROOT));
        if (w == nullptr) return true;
        if (command == IDOK || command == IDCANCEL) {
          if (port::WidgetId button = DialogButton(w->id, command == IDOK)) sink_->OnClick(button);
        } else if (command >= kControlIdBase) {
          r = WidgetOf(command - kControlIdBase);
          if (r != nullptr && r->kind == port::WidgetKind::Button) sink_->OnClick(r->id);
        }
        return true;
      }
      if (r == nullptr) return false;
      switch (r->kind) {
        case port::WidgetKind::Button:
          if (code == BN_CLICKED) sink_->OnClick(r->id);
          break;
        case port::WidgetKind::CheckBox:
          if (code == BN_CLICKED)
            sink_->OnCheck(r->id, SendMessageW(r->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED);
          break;
        case port::WidgetKind::Edit:
          if (code == EN_CHANGE) {
            const int length = GetWindowTextLengthW(r->hwnd);
            std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
            GetWindowTextW(r->hwnd, text.data(), length + 1);
            text.resize(static_cast<std::size_t>(length));
            // Pasted text: what lies beyond Latin-1 is refused with the beep, the rest kept.
            if (std::any_of(text.begin(), text.end(), [](wchar_t c) { return c > 0xFF; })) {
              Beep();
              DWORD caret = 0;
              SendMessageW(r->hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
              const auto before = text.begin() + std::min<std::size_t>(caret, text.size());
              const auto dropped = std::count_if(text.begin(), before, [](wchar_t c) { return c > 0xFF; });
              std::erase_if(text, [](wchar_t c) { return c > 0xFF; });
              ++applying_;
              SetWindowTextW(r->hwnd, text.c_str());
              const auto at = static_cast<WPARAM>(caret - static_cast<DWORD>(dropped));
              SendMessageW(r->hwnd, EM_SETSEL, at, static_cast<LPARAM>(at));
              --applying_;
            }
            sink_->OnTextChanged(r->id, ToLatin1(text));
          }
          break;
        case port::WidgetKind::CheckListBox:
          if (code == LBN_SELCHANGE)
            sink_->OnItemIndex(r->id, static_cast<int>(SendMessageW(r->hwnd, LB_GETCURSEL, 0, 0)));
          break;
        default:
          break;
      }
      return true;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      WidgetRecord* r = WidgetOfHwnd(header->hwndFrom);
      if (r == nullptr) return false;
      if (applying_ > 0 || sink_ == nullptr) {
        result = r->kind == port::WidgetKind::UpDown && header->code == UDN_DELTAPOS;
        return true;
      }
      const port::WidgetId id = r->id;
      switch (r->kind) {
        case port::WidgetKind::UpDown:
          if (header->code == UDN_DELTAPOS) {
            const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
            if (delta != 0) sink_->OnUpDown(id, delta > 0 ? +1 : -1);
            result = TRUE;  // the position stays where it is
          }
          break;
        case port::WidgetKind::PageControl:
          if (header->code == TCN_SELCHANGE) {
            const int page = TabCtrl_GetCurSel(r->control);
            if (page >= 0) sink_->OnPageChange(id, page);
            // Shown as the runtime decided (it may refuse the change).
            if (WidgetRecord* again = WidgetOf(id)) {
              ++applying_;
              if (TabCtrl_GetCurSel(again->control) != again->state.activePage)
                TabCtrl_SetCurSel(again->control, again->state.activePage);
              for (port::WidgetId page : again->pages)
                if (WidgetRecord* p = WidgetOf(page)) ApplyVisibility(*p);
              --applying_;
            }
          }
          break;
        default:
          break;
      }
      return true;
    }
    case WM_MEASUREITEM: {
      // Sent as the list is made, before its state: the state's height follows at once.
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure->CtlType != ODT_LISTBOX) return false;
      measure->itemHeight = static_cast<UINT>(CheckRowHeight(port::WidgetState{}));
      result = TRUE;
      return true;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      WidgetRecord* r = WidgetOfHwnd(item->hwndItem);
      if (r == nullptr || r->kind != port::WidgetKind::CheckListBox) return false;
      DrawCheckRow(*item);
      result = TRUE;
      return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HBRUSH brush = BackgroundBrush(hwnd);
      LOGBRUSH info{};
      GetObjectW(brush, sizeof info, &info);
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, info.lbColor);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    case DM_GETDEFID: {
      WindowRecord* w = WindowOfHwnd(hwnd);
      if (w == nullptr) return false;
      if (port::WidgetId button = DialogButton(w->id, true))
        result = MAKELRESULT(kControlIdBase + button, DC_HASDEFID);
      return true;
    }
    case WM_ERASEBKGND: {
      WidgetRecord* r = WidgetOfHwnd(hwnd);
      if (r == nullptr) return false;
      RECT rect;
      GetClientRect(hwnd, &rect);
      FillRect(reinterpret_cast<HDC>(wParam), &rect, BackgroundBrush(hwnd));
      result = 1;
      return true;
    }
    case WM_PAINT: {
      WidgetRecord* r = WidgetOfHwnd(hwnd);
      if (r == nullptr || r->hwnd != hwnd) return false;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      PaintContainer(*r, dc);
      EndPaint(hwnd, &ps);
      return true;
    }
    default:
      return false;
  }
}

LRESULT Win32Host::HandleControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WidgetRecord* r = WidgetOfHwnd(hwnd);
  if (r != nullptr && sink_ != nullptr) {
    const port::WidgetId id = r->id;
    // Up and Down step, as the arrows of an up-down control do; the runtime decides what for.
    if (message == WM_KEYDOWN && r->kind == port::WidgetKind::Edit &&
        (wParam == VK_UP || wParam == VK_DOWN) && GetKeyState(VK_SHIFT) >= 0 &&
        GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
      sink_->OnUpDown(id, wParam == VK_UP ? +1 : -1);
      return 0;
    }
    if (message == WM_CHAR && r->kind == port::WidgetKind::Edit) {
      const auto u = static_cast<unsigned>(wParam);
      const bool typed = (u >= 0x20 && u != 0x7F) || u == 0x08;  // characters and Backspace
      if (typed) {
        // The program's text is 8-bit (Latin-1): a character beyond it is refused with the beep.
        // A character outside the basic plane comes as two surrogates: one beep for the pair.
        if (u > 0xFF) {
          if (u < 0xDC00 || u > 0xDFFF) Beep();
          return 0;
        }
        char ch = static_cast<char>(u);
        if (!sink_->OnChar(id, ch)) return 0;  // discarded
        wParam = static_cast<unsigned char>(ch);
        if (WidgetOf(id) == nullptr) return 0;
      }
    }
    if (r->kind == port::WidgetKind::CheckListBox) {
      if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
        // A press on an item's box turns its check; on its caption it only makes it the caret
        // item. A second quick press on the box turns it back.
        const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const LRESULT hit = SendMessageW(hwnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
        const int index = LOWORD(hit);
        RECT row{};
        bool onBox = HIWORD(hit) == 0 &&
                     SendMessageW(hwnd, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row)) != LB_ERR;
        if (onBox) {
          const RECT box = CheckBoxRect(row);
          onBox = at.x >= box.left && at.x < box.right && at.y >= row.top && at.y < row.bottom;
        }
        const LRESULT done = DefSubclassProc(hwnd, message, wParam, lParam);
        if (onBox && WidgetOf(id) != nullptr && IsWindowEnabled(hwnd)) ToggleRow(id, index);
        return done;
      }
      // Space turns the caret item's check; it does not search the captions.
      if (message == WM_KEYDOWN && wParam == VK_SPACE) {
        const int caret = static_cast<int>(SendMessageW(hwnd, LB_GETCURSEL, 0, 0));
        if (caret >= 0) ToggleRow(id, caret);
        return 0;
      }
      if (message == WM_CHAR && wParam == L' ') return 0;
    }
    if (message == WM_SETFOCUS) {
      const LRESULT done = DefSubclassProc(hwnd, message, wParam, lParam);
      if (port::TakesFocus(r->kind) && WidgetOf(id) != nullptr) sink_->OnFocus(id);
      return done;
    }
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(hwnd, ControlSubclass, kSubclassId);
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace win32host
