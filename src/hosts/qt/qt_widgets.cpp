// The runtime's controls as native Qt widgets: one mapping per widget kind. The runtime's state
// is authoritative: a widget reports what the user did to the sink, and every state the runtime
// sends back is applied with the widget's signals blocked, so it never echoes as a new event.
#include <QApplication>
#include <QCheckBox>
#include <qdrawutil.h>
#include <QEvent>
#include <QFocusEvent>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOption>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "hosts/qt/qt_host.h"

namespace qthost {

namespace {

// The dialogs were laid out for an 8-point sans serif at 96 dpi: 11 pixels.
// Families with the narrow metrics of that font come first, any sans serif after them.
QFont DialogFont() {
  QFont f;
  f.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                 QStringLiteral("Arial"), QStringLiteral("Helvetica"), QStringLiteral("Sans Serif")});
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(11);
  return f;
}

// Our dialog font runs wider than the one the layouts were made for. A text that does not fit
// its control in it takes the narrow face of the same design, which does.
QFont NarrowDialogFont() {
  QFont f = DialogFont();
  f.setFamilies({QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("Liberation Sans Narrow"),
                 QStringLiteral("Arial Narrow")});
  // Where no narrow family is installed, the regular one is drawn condensed.
  if (!QFontInfo(f).family().contains(QStringLiteral("Narrow"), Qt::CaseInsensitive)) {
    f = DialogFont();
    f.setStretch(QFont::Condensed);
  }
  return f;
}

// The line height of the font the layouts were made for: a wrapped label's height holds that
// many lines of it.
constexpr int kLayoutLineHeight = 13;

int TextWidth(const QFont& font, const QString& text) {
  return QFontMetrics(font).horizontalAdvance(text);
}

int WrappedLines(const QFont& font, const QString& text, int width) {
  const QFontMetrics fm(font);
  const QRect r = fm.boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20),
                                  Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  return std::max(1, (r.height() + fm.lineSpacing() - fm.height()) / fm.lineSpacing());
}

// The dialog font when `text` fits `room` pixels in it, else the narrow one.
QFont FontFitting(const QString& text, int room) {
  const QFont regular = DialogFont();
  return TextWidth(regular, text) <= room ? regular : NarrowDialogFont();
}

// A button's caption keeps this much clear of each side of the button.
constexpr int kButtonInset = 6;

// Where a check box's caption starts: after the indicator and the style's spacing.
int CheckBoxTextLeft(const QCheckBox* box) {
  const QStyle* style = box->style();
  return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
         style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
}

// Password boxes show every character as '*', whatever the style's own choice.
class StarPasswordStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == QStyle::SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

QStyle* StarStyle() {
  static QPointer<StarPasswordStyle> style;
  if (style.isNull()) style = new StarPasswordStyle;
  return style;
}

// A caption's '&' marks the shortcut letter; "&&" is a literal '&'. Without a buddy a label
// would show the '&' itself, so it shows the caption without it.
QString WithoutMnemonic(const std::string& caption) {
  QString out;
  const QString s = QString::fromStdString(caption);
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] == QLatin1Char('&') && i + 1 < s.size()) ++i;
    out += s[i];
  }
  return out;
}

// The caption as rich text with its shortcut letter underlined, and that letter.
QString UnderlinedMnemonic(const std::string& caption, QChar& letter) {
  QString out;
  const QString s = QString::fromStdString(caption);
  for (int i = 0; i < s.size(); ++i) {
    QChar c = s[i];
    bool mark = false;
    if (c == QLatin1Char('&') && i + 1 < s.size()) {
      c = s[++i];
      mark = c != QLatin1Char('&');
      if (mark && letter.isNull()) letter = c;
    }
    const QString escaped = QString(c).toHtmlEscaped();
    out += mark ? QStringLiteral("<u>") + escaped + QStringLiteral("</u>") : escaped;
  }
  return out;
}

// The program's text is 8-bit, one byte a character (Latin-1).
bool IsLatin1(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}
std::string ToLatin1(const QString& text) { return text.toLatin1().toStdString(); }

QImage ToImage(const port::ImageView& view, int x, int width) {
  // Pixels with alpha 0 are transparent; all others are opaque 0xFFRRGGBB.
  QImage image(reinterpret_cast<const uchar*>(view.pixels + x), width, view.height,
               view.stride * 4, QImage::Format_ARGB32);
  return image.copy();  // the runtime may replace its surface at any time
}

// A panel: a frame with a raised bevel over its own background colour.
class PanelFrame : public QFrame {
 public:
  using QFrame::QFrame;
  QColor background;

 protected:
  void paintEvent(QPaintEvent* event) override {
    {
      QPainter p(this);
      p.fillRect(rect(), background);
    }
    QFrame::paintEvent(event);
  }
};

// A group box whose caption sits on its frame's top line, broken where the caption is.
class GroupFrame : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;
  static constexpr int kCaptionLeft = 8;  // where the caption starts
  static constexpr int kCaptionGap = 2;   // frame left clear on each side of it

  QRect CaptionRect() const {
    const QFontMetrics fm(font());
    return QRect(kCaptionLeft, 0, fm.horizontalAdvance(title()) + 2 * kCaptionGap, fm.height());
  }
  int FrameTop() const { return QFontMetrics(font()).height() / 2; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const QRect caption = CaptionRect();
    // An etched line, drawn here: styles place their own group frame below the caption.
    p.save();
    if (!title().isEmpty()) p.setClipRegion(QRegion(rect()).subtracted(caption));
    qDrawShadeRect(&p, rect().adjusted(0, FrameTop(), 0, 0), palette(), true, 1, 0);
    p.restore();
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, title());
  }
};

// The rows of a check-list box: exactly the item height the list asks for, a check box of at
// most 13 pixels at the left, and the caption placed so that neither its capitals nor its
// descenders leave the row.
class CheckRowDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  int rowHeight = 13;
  static constexpr int kBoxLeft = 2;
  static constexpr int kTextGap = 4;  // between the check box and the caption

  static QRect CheckRect(const QRect& row) {
    const int side = std::min(13, row.height());
    return QRect(row.x() + kBoxLeft, row.y() + (row.height() - side) / 2, side, side);
  }
  static int TextLeft(const QRect& row) { return CheckRect(row).right() + 1 + kTextGap; }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    return QSize(TextLeft(QRect(0, 0, 0, rowHeight)) + QFontMetrics(opt.font).horizontalAdvance(opt.text) + 2,
                 rowHeight);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    painter->save();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    QStyleOptionViewItem check(opt);
    check.rect = CheckRect(opt.rect);
    check.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected);
    check.state |= opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);

    // The baseline centres the ink from the tallest capital to the deepest descender.
    const QFontMetrics fm(opt.font);
    const QRect ink = fm.tightBoundingRect(QStringLiteral("Hdgjpqy"));
    const int baseline = opt.rect.y() + (opt.rect.height() - ink.height()) / 2 - ink.top();
    const bool selected = (opt.state & QStyle::State_Selected) != 0;
    const QPalette::ColorGroup group =
        (opt.state & QStyle::State_Enabled) == 0 ? QPalette::Disabled
        : (opt.state & QStyle::State_Active) != 0 ? QPalette::Active : QPalette::Inactive;
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QPoint(TextLeft(opt.rect), baseline), opt.text);
    if (opt.state & QStyle::State_HasFocus) {
      QStyleOptionFocusRect focus;
      focus.QStyleOption::operator=(opt);
      focus.rect = opt.rect;
      style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
  }

  // A click on the check box turns it; a click elsewhere on the row only selects it.
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !CheckRect(option.rect).contains(mouse->position().toPoint()))
          return false;
        if (event->type() == QEvent::MouseButtonRelease) Toggle(model, index);
        return true;
      }
      default:
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
  }

 private:
  static void Toggle(QAbstractItemModel* model, const QModelIndex& index) {
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }
};

// Fits a label's text into the bounds the layout gave it: a text needing more room than they
// give in the dialog font takes the narrow face; then the label grows to what its font needs,
// downwards, and sideways as its alignment says.
void FitLabel(QLabel* label, const port::WidgetState& s) {
  const QString text = WithoutMnemonic(s.caption);
  QFont font = DialogFont();
  if (s.wordWrap) {
    const int lines = std::max(1, s.bounds.h / kLayoutLineHeight);
    if (WrappedLines(font, text, s.bounds.w) > lines) font = NarrowDialogFont();
  } else {
    font = FontFitting(text, s.bounds.w);
  }
  if (label->font() != font) label->setFont(font);
  QRect g(s.bounds.x, s.bounds.y, s.bounds.w, s.bounds.h);
  if (!s.wordWrap) {
    const int extra = TextWidth(font, text) + 1 - g.width();
    if (extra > 0) {
      if (s.align == port::TextAlign::Right)
        g.setLeft(g.left() - extra);
      else if (s.align == port::TextAlign::Centre)
        g.adjust(-extra / 2, 0, extra - extra / 2, 0);
      else
        g.setWidth(g.width() + extra);
    }
  }
  const int needed = s.wordWrap ? label->heightForWidth(g.width()) : label->sizeHint().height();
  if (needed > g.height()) g.setHeight(needed);
  if (label->geometry() != g) label->setGeometry(g);
}

}  // namespace

struct QtHost::WidgetRecord {
  port::WidgetId id = 0;
  port::WindowId window = 0;
  port::WidgetKind kind{};
  QPointer<QWidget> widget;   // the outer widget
  QPointer<QWidget> content;  // where children go
  QLabel* label = nullptr;
  QPushButton* button = nullptr;
  QCheckBox* check = nullptr;
  QLineEdit* edit = nullptr;
  QToolButton* up = nullptr;
  QToolButton* down = nullptr;
  QListWidget* list = nullptr;
  QTabWidget* tabs = nullptr;
  GroupFrame* group = nullptr;
  PanelFrame* panel = nullptr;
  QLabel* picture = nullptr;
  port::WidgetId buddyLabel = 0;  // a label whose '&' letter focuses this widget
  bool hasBuddy = false;          // a label that found its widget
  int appliedTopIndex = -1;
  port::WidgetState state;  // as last applied
};

void QtHost::WidgetRecordDeleter::operator()(WidgetRecord* record) const { delete record; }

namespace {

// Routes the native widgets' input: typed characters of edits go through the sink first, focus
// is reported, and nothing reaches a window while another window of ours is modal.
class WidgetFilter : public QObject {
 public:
  WidgetFilter(QtHost& host, port::WidgetId id, port::WindowId window, port::WidgetKind kind)
      : QObject(nullptr), host_(host), id_(id), window_(window), kind_(kind) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
      case QEvent::Shortcut:
        return host_.ModalBlocks(window_);
      case QEvent::KeyPress:
        if (host_.ModalBlocks(window_)) return true;
        if (kind_ == port::WidgetKind::Edit) return EditKey(watched, static_cast<QKeyEvent*>(event));
        return false;
      case QEvent::FocusIn:
        if (host_.Sink() != nullptr) host_.Sink()->OnFocus(id_);
        return false;
      default:
        return false;
    }
  }

 private:
  bool EditKey(QObject* watched, QKeyEvent* event) {
    if (host_.Sink() == nullptr) return false;
    // Up and Down step, as the arrows of an up-down control do; the runtime decides what for.
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      host_.Sink()->OnUpDown(id_, event->key() == Qt::Key_Up ? +1 : -1);
      return true;
    }
    const QString text = event->text();
    if (text.isEmpty()) return false;
    const char16_t u = text[0].unicode();
    const bool typed = (u >= 0x20 && u != 0x7F) || u == 0x08;  // characters and Backspace
    if (!typed) return false;
    // The program's text is 8-bit (Latin-1): a character beyond it is refused with the beep.
    if (!IsLatin1(text)) {
      host_.Beep();
      return true;
    }
    if (text.size() != 1) return false;  // the box takes them, and reports its new text
    char ch = static_cast<char>(u);
    if (!host_.Sink()->OnChar(id_, ch)) return true;  // discarded
    if (static_cast<unsigned char>(ch) == u) return false;  // the box takes it as typed
    // Replaced: the box takes the new character instead (within its length limit).
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
      edit->insert(QString(QChar(static_cast<char16_t>(static_cast<unsigned char>(ch)))));
      if (host_.Sink() != nullptr) host_.Sink()->OnTextChanged(id_, ToLatin1(edit->text()));
    }
    return true;
  }

  QtHost& host_;
  port::WidgetId id_;
  port::WindowId window_;
  port::WidgetKind kind_;
};

}  // namespace

port::WidgetId QtHost::CreateWidget(port::WindowId window, port::WidgetId parent,
                                    port::WidgetKind kind, const port::WidgetState& state) {
  // Records of windows that are gone go first.
  std::erase_if(widgets_, [this](const auto& r) { return WindowOf(r.second->window) == nullptr; });

  HostWindow* w = WindowOf(window);
  if (w == nullptr) return 0;
  WidgetRecord* parentRecord = nullptr;
  if (auto it = widgets_.find(parent); it != widgets_.end()) parentRecord = it->second.get();
  QWidget* container = w;
  if (parentRecord != nullptr && parentRecord->content) container = parentRecord->content;

  const port::WidgetId id = nextWidget_++;
  std::unique_ptr<WidgetRecord, WidgetRecordDeleter> record(new WidgetRecord);
  WidgetRecord& r = *record;
  r.id = id;
  r.window = window;
  r.kind = kind;

  switch (kind) {
    case port::WidgetKind::Label: {
      r.label = new QLabel(container);
      r.widget = r.label;
      break;
    }
    case port::WidgetKind::Button: {
      r.button = new QPushButton(container);
      // Enter presses a focused button, as on the platform the dialogs come from.
      r.button->setAutoDefault(true);
      QObject::connect(r.button, &QPushButton::clicked, [this, id] {
        if (sink_ != nullptr) sink_->OnClick(id);
      });
      r.widget = r.button;
      break;
    }
    case port::WidgetKind::CheckBox: {
      r.check = new QCheckBox(container);
      QObject::connect(r.check, &QCheckBox::clicked, [this, id](bool checked) {
        if (sink_ != nullptr) sink_->OnCheck(id, checked);
      });
      r.widget = r.check;
      break;
    }
    case port::WidgetKind::Edit: {
      r.edit = new QLineEdit(container);
      r.edit->setFrame(true);
      QLineEdit* edit = r.edit;
      QObject::connect(r.edit, &QLineEdit::textEdited, [this, id, edit](const QString& text) {
        // Pasted or composed text: what lies beyond Latin-1 is refused with the beep.
        if (!IsLatin1(text)) {
          Beep();
          QString kept;
          for (QChar c : text)
            if (c.unicode() <= 0xFF) kept += c;
          const int caret = std::min(edit->cursorPosition(), static_cast<int>(kept.size()));
          const QSignalBlocker block(edit);
          edit->setText(kept);
          edit->setCursorPosition(caret);
          if (sink_ != nullptr) sink_->OnTextChanged(id, ToLatin1(kept));
          return;
        }
        if (sink_ != nullptr) sink_->OnTextChanged(id, ToLatin1(text));
      });
      r.widget = r.edit;
      break;
    }
    case port::WidgetKind::UpDown: {
      // Two small arrow buttons stacked; each click is one step.
      auto* box = new QWidget(container);
      auto* layout = new QVBoxLayout(box);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->setSpacing(0);
      r.up = new QToolButton(box);
      r.down = new QToolButton(box);
      for (QToolButton* b : {r.up, r.down}) {
        b->setArrowType(b == r.up ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        b->setIconSize(QSize(7, 5));
        layout->addWidget(b);
        const int delta = b == r.up ? +1 : -1;
        QObject::connect(b, &QToolButton::clicked, [this, id, delta] {
          if (sink_ != nullptr) sink_->OnUpDown(id, delta);
        });
      }
      r.widget = box;
      break;
    }
    case port::WidgetKind::CheckListBox: {
      r.list = new QListWidget(container);
      r.list->setUniformItemSizes(true);
      r.list->setItemDelegate(new CheckRowDelegate(r.list));
      r.list->setSelectionMode(QAbstractItemView::SingleSelection);
      QObject::connect(r.list, &QListWidget::itemChanged, [this, id](QListWidgetItem* item) {
        if (sink_ == nullptr) return;
        sink_->OnItemCheck(id, item->listWidget()->row(item), item->checkState() == Qt::Checked);
      });
      QObject::connect(r.list, &QListWidget::currentRowChanged, [this, id](int row) {
        if (sink_ != nullptr) sink_->OnItemIndex(id, row);
      });
      r.widget = r.list;
      break;
    }
    case port::WidgetKind::PageControl: {
      r.tabs = new QTabWidget(container);
      QObject::connect(r.tabs, &QTabWidget::currentChanged, [this, id](int page) {
        if (sink_ != nullptr && page >= 0) sink_->OnPageChange(id, page);
      });
      r.widget = r.tabs;
      break;
    }
    case port::WidgetKind::TabSheet: {
      auto* page = new QWidget;
      if (parentRecord != nullptr && parentRecord->tabs != nullptr) {
        const QSignalBlocker block(parentRecord->tabs);
        parentRecord->tabs->addTab(page, QString::fromStdString(state.caption));
      } else {
        page->setParent(container);
      }
      r.widget = page;
      r.content = page;
      break;
    }
    case port::WidgetKind::GroupBox: {
      r.group = new GroupFrame(container);
      r.widget = r.group;
      r.content = r.group;
      break;
    }
    case port::WidgetKind::Panel: {
      r.panel = new PanelFrame(container);
      r.panel->setFrameShape(QFrame::Panel);
      r.panel->setFrameShadow(QFrame::Raised);
      r.widget = r.panel;
      r.content = r.panel;
      break;
    }
    case port::WidgetKind::Image: {
      r.picture = new QLabel(container);
      r.picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      r.widget = r.picture;
      break;
    }
  }

  r.widget->setFont(DialogFont());
  auto* filter = new WidgetFilter(*this, id, window, kind);
  filter->setParent(r.widget);
  r.widget->installEventFilter(filter);
  if (r.up != nullptr) {
    r.up->installEventFilter(filter);
    r.down->installEventFilter(filter);
  }
  if (r.list != nullptr) r.list->viewport()->installEventFilter(filter);
  if (r.tabs != nullptr) r.tabs->tabBar()->installEventFilter(filter);

  // A label's '&' letter focuses the next focusable control made after it in the same window.
  if (port::TakesFocus(kind)) {
    for (auto& [otherId, other] : widgets_)
      if (other->window == window && other->kind == port::WidgetKind::Label && !other->hasBuddy &&
          other->label != nullptr && other->state.caption.find('&') != std::string::npos &&
          other->id > r.buddyLabel) {
        r.buddyLabel = other->id;
      }
    // Only a label made after the last focusable control qualifies.
    for (auto& [otherId, other] : widgets_)
      if (other->window == window && port::TakesFocus(other->kind) && other->id > r.buddyLabel)
        r.buddyLabel = 0;
    if (r.buddyLabel != 0) {
      // The label underlines its letter itself and owns the shortcut, so that it works while
      // the label is shown, also where the style would hide a label's mnemonic.
      WidgetRecord& label = *widgets_.at(r.buddyLabel);
      label.hasBuddy = true;
      QChar letter;
      label.label->setTextFormat(Qt::RichText);
      label.label->setText(UnderlinedMnemonic(label.state.caption, letter));
      FitLabel(label.label, label.state);
      if (!letter.isNull()) {
        auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | QKeySequence(letter.toUpper())[0].key()),
                                       label.label);
        QPointer<QWidget> target = r.kind == port::WidgetKind::UpDown ? r.up : r.widget.data();
        QObject::connect(shortcut, &QShortcut::activated, [target] {
          if (target && target->isEnabled()) target->setFocus(Qt::ShortcutFocusReason);
        });
      }
    }
  }

  widgets_[id] = std::move(record);
  // The first state is applied in full.
  r.state = state;
  r.state.caption += '\x01';  // differs from any caption, so the first apply sets everything
  ApplyState(r, state);
  if (container->isVisible() && kind != port::WidgetKind::TabSheet) r.widget->show();
  return id;
}

void QtHost::UpdateWidget(port::WidgetId widget, const port::WidgetState& state) {
  auto it = widgets_.find(widget);
  if (it == widgets_.end() || !it->second->widget) return;
  ApplyState(*it->second, state);
}

void QtHost::FocusWidget(port::WidgetId widget) {
  auto it = widgets_.find(widget);
  if (it == widgets_.end() || !it->second->widget) return;
  WidgetRecord& r = *it->second;
  QWidget* target = r.kind == port::WidgetKind::UpDown ? r.up : r.widget.data();
  // Focus moves with the window: the window's focus widget is set even before it is active,
  // and Qt gives it the focus when the window activates (after a keyboard grab moved to it too).
  target->setFocus(Qt::OtherFocusReason);
  if (QWidget* top = target->window(); top->isVisible() && !top->isActiveWindow())
    top->activateWindow();
}

void QtHost::DialogKey(port::WindowId window, QKeyEvent* event) {
  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  const bool esc = key == Qt::Key_Escape;
  if (!enter && !esc) return;
  for (auto& [id, r] : widgets_) {
    if (r->window != window || r->kind != port::WidgetKind::Button || !r->button) continue;
    if (!(enter ? r->state.isDefault : r->state.isCancel)) continue;
    if (!r->button->isEnabled() || !r->button->isVisible()) continue;
    event->accept();
    r->button->click();  // reports through the button's own signal
    return;
  }
}

void QtHost::ApplyState(WidgetRecord& r, const port::WidgetState& s) {
  QWidget* w = r.widget;
  if (w == nullptr) return;
  const QSignalBlocker block(w);
  const port::WidgetState old = r.state;
  r.state = s;

  if (r.kind != port::WidgetKind::TabSheet) {
    const QRect bounds(s.bounds.x, s.bounds.y, s.bounds.w, s.bounds.h);
    if (w->geometry() != bounds) w->setGeometry(bounds);
    if (w->isVisibleTo(w->parentWidget()) != s.visible || old.visible != s.visible)
      w->setVisible(s.visible);
  }
  if (w->isEnabled() != s.enabled) w->setEnabled(s.enabled);

  switch (r.kind) {
    case port::WidgetKind::Label: {
      if (old.caption != s.caption) {
        QChar letter;
        r.label->setText(r.hasBuddy ? UnderlinedMnemonic(s.caption, letter) : WithoutMnemonic(s.caption));
      }
      Qt::Alignment align = Qt::AlignTop;
      align |= s.align == port::TextAlign::Centre  ? Qt::AlignHCenter
               : s.align == port::TextAlign::Right ? Qt::AlignRight
                                                   : Qt::AlignLeft;
      r.label->setAlignment(align);
      r.label->setWordWrap(s.wordWrap);
      FitLabel(r.label, s);
      break;
    }
    case port::WidgetKind::Button: {
      if (old.caption != s.caption) r.button->setText(QString::fromStdString(s.caption));
      r.button->setDefault(s.isDefault);
      {
        // Room for the caption: the frame and a clear margin on each side, and the glyph.
        const int glyph = s.image.pixels != nullptr && s.image.height > 0
                              ? (s.image.width >= 2 * s.image.height ? s.image.width / 2 : s.image.width) + 4
                              : 0;
        const QFont font = FontFitting(WithoutMnemonic(s.caption), s.bounds.w - 2 * kButtonInset - glyph);
        if (r.button->font() != font) r.button->setFont(font);
      }
      if (s.image.pixels == nullptr || s.image.width <= 0 || s.image.height <= 0) {
        r.button->setIcon(QIcon());
      } else if (old.image.pixels != s.image.pixels || old.image.width != s.image.width ||
                 r.button->icon().isNull()) {
        // Two images side by side (enabled, greyed) when the glyph is twice as wide as high.
        const bool two = s.image.width >= 2 * s.image.height;
        const int side = two ? s.image.width / 2 : s.image.width;
        QIcon icon;
        icon.addPixmap(QPixmap::fromImage(ToImage(s.image, 0, side)), QIcon::Normal);
        if (two) icon.addPixmap(QPixmap::fromImage(ToImage(s.image, side, side)), QIcon::Disabled);
        r.button->setIcon(icon);
        r.button->setIconSize(QSize(side, s.image.height));
      }
      break;
    }
    case port::WidgetKind::CheckBox: {
      if (old.caption != s.caption) r.check->setText(QString::fromStdString(s.caption));
      if (r.check->isChecked() != s.checked) r.check->setChecked(s.checked);
      const QString text = WithoutMnemonic(s.caption);
      const int room = s.bounds.w - CheckBoxTextLeft(r.check);
      const QFont font = FontFitting(text, room);
      if (r.check->font() != font) r.check->setFont(font);
      // Still too wide: the box grows to the right.
      const int extra = TextWidth(font, text) + 1 - room;
      const int height = std::max(s.bounds.h, QFontMetrics(font).height());
      const QRect g(s.bounds.x, s.bounds.y, s.bounds.w + std::max(extra, 0), height);
      if (r.check->geometry() != g) r.check->setGeometry(g);
      break;
    }
    case port::WidgetKind::Edit: {
      const QString text = QString::fromLatin1(s.text.data(), static_cast<qsizetype>(s.text.size()));
      r.edit->setMaxLength(s.maxLength > 0 ? s.maxLength : 32767);
      if (r.edit->text() != text) r.edit->setText(text);  // an echo of the user's text keeps the caret
      const QLineEdit::EchoMode mode = s.password ? QLineEdit::Password : QLineEdit::Normal;
      if (r.edit->echoMode() != mode) {
        if (s.password) r.edit->setStyle(StarStyle());
        r.edit->setEchoMode(mode);
      }
      break;
    }
    case port::WidgetKind::UpDown:
      r.up->setEnabled(s.enabled);
      r.down->setEnabled(s.enabled);
      break;
    case port::WidgetKind::CheckListBox: {
      const QSignalBlocker blockList(r.list);
      if (old.items != s.items || r.list->count() != static_cast<int>(s.items.size())) {
        r.list->clear();
        for (const std::string& caption : s.items) {
          auto* item = new QListWidgetItem(QString::fromStdString(caption), r.list);
          item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
          item->setCheckState(Qt::Unchecked);
        }
      }
      auto* rows = static_cast<CheckRowDelegate*>(r.list->itemDelegate());
      rows->rowHeight = s.itemHeight > 0 ? s.itemHeight : QFontMetrics(DialogFont()).height();
      const int rowHeight = rows->rowHeight;
      {
        // One face for the whole list: the narrow one when any caption needs it.
        const int room = r.list->viewport()->width() > 0 && r.list->isVisible()
                             ? r.list->viewport()->width()
                             : s.bounds.w - 2 * r.list->frameWidth() -
                                   r.list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, r.list);
        QFont font = DialogFont();
        for (const std::string& caption : s.items)
          if (TextWidth(font, QString::fromStdString(caption)) >
              room - CheckRowDelegate::TextLeft(QRect(0, 0, 0, rowHeight)) - 2)
            font = NarrowDialogFont();
        if (r.list->font() != font) r.list->setFont(font);
      }
      for (int i = 0; i < r.list->count(); ++i) {
        QListWidgetItem* item = r.list->item(i);
        const bool on = i < static_cast<int>(s.itemChecks.size()) && s.itemChecks[static_cast<std::size_t>(i)];
        const Qt::CheckState want = on ? Qt::Checked : Qt::Unchecked;
        if (item->checkState() != want) item->setCheckState(want);
        if (item->sizeHint().height() != rowHeight) item->setSizeHint(QSize(-1, rowHeight));
      }
      if (r.list->currentRow() != s.itemIndex) r.list->setCurrentRow(s.itemIndex);
      // The runtime asks for a top item only when it sets one; otherwise the user's scrolling stays.
      if (s.topIndex >= 0 && s.topIndex != r.appliedTopIndex && s.topIndex < r.list->count())
        r.list->scrollToItem(r.list->item(s.topIndex), QAbstractItemView::PositionAtTop);
      r.appliedTopIndex = s.topIndex;
      break;
    }
    case port::WidgetKind::PageControl:
      if (r.tabs->currentIndex() != s.activePage && s.activePage < r.tabs->count())
        r.tabs->setCurrentIndex(s.activePage);
      break;
    case port::WidgetKind::TabSheet: {
      if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
        const int index = tabs->indexOf(w);
        if (index >= 0) {
          tabs->setTabText(index, QString::fromStdString(s.caption));
          tabs->setTabEnabled(index, s.enabled);
        }
      }
      break;
    }
    case port::WidgetKind::GroupBox:
      if (old.caption != s.caption) r.group->setTitle(QString::fromStdString(s.caption));
      break;
    case port::WidgetKind::Panel:
      r.panel->setLineWidth(s.bevelWidth);
      r.panel->background = (s.colour >> 24) != 0
                                ? QColor((s.colour >> 16) & 255, (s.colour >> 8) & 255, s.colour & 255)
                                : w->palette().color(QPalette::Window);
      r.panel->update();
      break;
    case port::WidgetKind::Image:
      if (s.image.pixels == nullptr || s.image.width <= 0 || s.image.height <= 0)
        r.picture->clear();
      else
        r.picture->setPixmap(QPixmap::fromImage(ToImage(s.image, 0, s.image.width)));
      break;
  }
}

}  // namespace qthost
