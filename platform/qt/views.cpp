// The Qt front end's views: one widget for each kind of control.
#include "qtfrontend.h"

#include "access.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace vcl::qt {

// ---- What every view does -------------------------------------------------------------------------------

namespace {

constexpr char kViewProperty[] = "hcView";

} // namespace

void SurfaceWidget::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

void SurfaceWidget::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) clicked_();
}

QtView::QtView(QWidget* widget, native::ViewEvents* events) : events_(events), widget_(widget) {
    widget->setProperty(kViewProperty, QVariant::fromValue(static_cast<void*>(this)));
}

QtView* QtView::Of(QWidget* widget) {
    return widget ? static_cast<QtView*>(widget->property(kViewProperty).value<void*>()) : nullptr;
}

void QtView::SetFocus() {
    if (widget_) widget_->setFocus(Qt::TabFocusReason);
}

QtView::~QtView() {
    delete widget_.data();
}

void QtView::SetParent(View* parent) {
    if (!widget_) return;
    const QPoint at = widget_->pos();
    widget_->setParent(parent ? static_cast<QtView*>(parent)->ClientWidget() : nullptr);
    widget_->move(at);
    // A widget without a parent would be a window of its own; it shows only on a parent.
    if (parent) widget_->setVisible(visible_);
}

void QtView::SetBounds(int left, int top, int width, int height) {
    if (widget_) widget_->setGeometry(left, top, width, height);
}

void QtView::SetVisible(bool visible) {
    visible_ = visible;
    if (widget_ && widget_->parentWidget()) widget_->setVisible(visible);
}

void QtView::SetEnabled(bool enabled) {
    if (widget_) widget_->setEnabled(enabled);
}

namespace {

bool IsDefault(const TFont& font) {
    static const TFont standard;
    return String(font.Name) == String(standard.Name) && int(font.Height) == int(standard.Height) &&
           TColor(font.Color) == TColor(standard.Color) && TFontStyles(font.Style) == TFontStyles(standard.Style) &&
           TFontCharset(font.Charset) == TFontCharset(standard.Charset);
}

} // namespace

// A control in the window's own font takes it from its window, as Qt passes fonts down; only another font
// is set on its widget, once it has been set differently.
void QtView::SetFont(const TFont& font) {
    if (!widget_ || (IsDefault(font) && !ownFont_)) return;
    ApplyFont(widget_, font);
    ownFont_ = true;
}

// Qt tells assistive technology of each change of a widget's name or description itself.
void QtView::SetAccessibleText(const String& name, const String& description) {
    if (!widget_) return;
    widget_->setAccessibleName(Q(name));
    widget_->setAccessibleDescription(Q(description));
}

void QtView::Announce(const String& words) {
    if (!widget_) return;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The change of the control's description (its new state) is sent again, for a reader that fetches it.
    QAccessibleEvent event(widget_.data(), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
#endif
    qt::Announce(widget_, Q(words));
}

namespace {

// ---- Panels, group boxes and bevels ---------------------------------------------------------------------

// A panel's or bevel's face, drawn by the shared class: shown as an image's picture is, a panel's caption
// over it.
class FaceWidget : public QWidget {
  public:
    const detail::Surface* surface = nullptr;
    QString caption;
    PendingRepaint repaint{this};

  protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        if (surface && surface->Width() > 0 && surface->Height() > 0) {
            const QRect r = event->rect() & QRect(0, 0, surface->Width(), surface->Height());
            if (!r.isEmpty()) DrawSurface(p, r, *surface);
        }
        if (!caption.isEmpty()) {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(rect(), Qt::AlignCenter, caption);
        }
    }
};

// A view whose widget is of class W.
template <class W> class ViewOf : public QtView {
  public:
    explicit ViewOf(native::ViewEvents& events, W* widget = new W) : QtView(widget, &events) {}
    W* Get() const { return static_cast<W*>(Widget()); }
};

class FaceView : public ViewOf<FaceWidget> {
  public:
    using ViewOf::ViewOf;
    void ShowSurface(const detail::Surface* surface) override {
        Get()->surface = surface;
        Get()->update();
    }
    void SurfaceChanged(const TRect& area) override { Get()->repaint.Add(area); }
};

class PanelView : public FaceView {
  public:
    using FaceView::FaceView;
    void SetText(const String& text) override {
        Get()->caption = Q(text);
        Get()->update();
    }
};

class GroupBoxView : public ViewOf<QGroupBox> {
  public:
    using ViewOf::ViewOf;
    void SetText(const String& text) override { Get()->setTitle(Q(text)); }
};

// A bevel takes no input and lies beneath the controls it frames.
class BevelView : public FaceView {
  public:
    explicit BevelView(native::ViewEvents& events) : FaceView(events) {
        Get()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void SetParent(View* parent) override {
        FaceView::SetParent(parent);
        Get()->lower();
    }
};

// ---- Labels and memos -----------------------------------------------------------------------------------

class LabelView : public ViewOf<QLabel> {
  public:
    explicit LabelView(native::ViewEvents& events) : ViewOf(events) {
        Get()->setTextFormat(Qt::PlainText);
        Get()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Get()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void SetText(const String& text) override { Get()->setText(Q(text)); }
    void SetColor(TColor color) override { ApplyBackground(Get(), color); }
};

class MemoView : public ViewOf<QPlainTextEdit> {
  public:
    explicit MemoView(native::ViewEvents& events) : ViewOf(events) {
        Get()->setFrameShape(QFrame::StyledPanel);
        Get()->setFrameShadow(QFrame::Sunken);
    }
    void SetText(const String& text) override { Get()->setPlainText(Q(text)); }
    void SetEnabled(bool enabled) override {
        QtView::SetEnabled(enabled);
        Get()->setTextInteractionFlags(enabled ? Qt::TextEditorInteraction : Qt::NoTextInteraction);
        Get()->setContextMenuPolicy(enabled ? Qt::DefaultContextMenu : Qt::NoContextMenu);
    }
};

// ---- Images ---------------------------------------------------------------------------------------------

class ImageWidget : public SurfaceWidget {
  public:
    explicit ImageWidget(native::ViewEvents& events) : SurfaceWidget([&events] { events.NativeClick(); }) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (!surface || surface->Width() == 0 || surface->Height() == 0) return;
        QPainter p(this);
        const QRect r = event->rect() & QRect(0, 0, surface->Width(), surface->Height());
        if (!r.isEmpty()) DrawSurface(p, r, *surface);
    }
};

class ImageView : public ViewOf<ImageWidget> {
  public:
    explicit ImageView(native::ViewEvents& events) : ViewOf(events, new ImageWidget(events)) {
        // An image control is a picture to assistive technology.
        ExposeAs<ImageWidget, QAccessible::Graphic>();
    }
    void ShowSurface(const detail::Surface* surface) override {
        Get()->surface = surface;
        Get()->update();
    }
    void SurfaceChanged(const TRect& area) override { Get()->repaint.Add(area); }
};

// ---- Buttons --------------------------------------------------------------------------------------------

QIcon GlyphIcon(const native::GlyphImage* normal, const native::GlyphImage* disabled) {
    QIcon icon;
    if (!normal) return icon;
    const QPixmap shown = ToPixmap(*normal);
    icon.addPixmap(shown, QIcon::Normal);
    icon.addPixmap(disabled ? ToPixmap(*disabled) : shown, QIcon::Disabled);
    return icon;
}

class SpeedButtonView : public ViewOf<QToolButton> {
  public:
    explicit SpeedButtonView(native::ViewEvents& events) : ViewOf(events) {
        Get()->setFocusPolicy(Qt::NoFocus);
        Get()->setIconSize(QSize(16, 16));
        Get()->setToolButtonStyle(Qt::ToolButtonIconOnly);
        QObject::connect(Get(), &QToolButton::clicked, [&events] { events.NativeClick(); });
    }
    void SetGlyph(const native::GlyphImage* normal, const native::GlyphImage* disabled) override {
        Get()->setIcon(GlyphIcon(normal, disabled));
    }
};

// A caption's "&" is drawn underlined; the access key is the shared class's, so Qt's own shortcut for it
// goes.
template <class Button> void SetAccelText(Button* button, const String& text) {
    button->setText(Q(text));
    button->setShortcut(QKeySequence());
}

// In a message box the focused button is drawn as the box's default one, framed, as the desktop's boxes
// draw it; elsewhere it looks like any other button.
class BitBtnWidget : public QPushButton {
  protected:
    void focusInEvent(QFocusEvent* event) override {
        setAutoDefault(window()->property(kAlertProperty).toBool());
        QPushButton::focusInEvent(event);
    }
};

class BitBtnView : public ViewOf<BitBtnWidget> {
  public:
    explicit BitBtnView(native::ViewEvents& events) : ViewOf(events) {
        Get()->setAutoDefault(false);
        Get()->setIconSize(QSize(16, 16));
        QObject::connect(Get(), &QPushButton::clicked, [&events] { events.NativeClick(); });
    }
    void SetText(const String& text) override { SetAccelText(Get(), text); }
    void SetGlyph(const native::GlyphImage* normal, const native::GlyphImage* disabled) override {
        Get()->setIcon(GlyphIcon(normal, disabled));
    }
    void SetDown(bool down) override { Get()->setDown(down); }
};

// The whole control reacts to a click, not only its indicator and text, as the designed window's wide
// radio buttons expect.
class RadioWidget : public QRadioButton {
  protected:
    bool hitButton(const QPoint& p) const override { return rect().contains(p); }
};

class RadioView : public ViewOf<RadioWidget> {
  public:
    explicit RadioView(native::ViewEvents& events) : ViewOf(events) {
        // Qt checks the button itself as it is clicked; the layer's state follows through the click.
        QObject::connect(Get(), &QRadioButton::clicked, [&events] { events.NativeClick(); });
    }
    void SetText(const String& text) override { SetAccelText(Get(), text); }
    void SetChecked(bool checked) override {
        RadioWidget* button = Get();
        if (checked || !button->isChecked()) {
            button->setChecked(checked);
            return;
        }
        // An exclusive group never lets its checked button go; step outside the group to clear it.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
};

} // namespace

std::unique_ptr<native::View> MakeView(native::ViewKind kind, native::ViewEvents& events) {
    using enum native::ViewKind;
    switch (kind) {
    case Panel:
        return std::make_unique<PanelView>(events);
    case GroupBox:
        return std::make_unique<GroupBoxView>(events);
    case Bevel:
        return std::make_unique<BevelView>(events);
    case Label:
        return std::make_unique<LabelView>(events);
    case Memo:
        return std::make_unique<MemoView>(events);
    case Image:
        return std::make_unique<ImageView>(events);
    case SpeedButton:
        return std::make_unique<SpeedButtonView>(events);
    case BitBtn:
        return std::make_unique<BitBtnView>(events);
    case RadioButton:
        return std::make_unique<RadioView>(events);
    }
    return nullptr;
}

} // namespace vcl::qt
