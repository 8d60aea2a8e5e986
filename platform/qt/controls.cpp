// Controls over Qt widgets.
#include "Controls.h"
#include "Forms.h"
#include "access.h"
#include "qtbridge.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace vcl {

using qt::Q;
using qt::ToQColor;

// ---- TControl -------------------------------------------------------------------------------------------

TControl::~TControl() {
    if (parent_) std::erase(parent_->controls_, this);
    QWidget* w = widget_;
    widget_ = nullptr;
    delete w;
}

void TControl::AttachWidget(QWidget* widget) {
    widget_ = widget;
    QObject::connect(widget, &QObject::destroyed, [this] { widget_ = nullptr; });
}

void TControl::FontChanged() {
    if (widget_) qt::ApplyFont(widget_, font_);
}

int TControl::GetLeft() const { return widget_ ? widget_->x() : 0; }
void TControl::SetLeft(int v) {
    if (widget_) widget_->move(v, widget_->y());
}
int TControl::GetTop() const { return widget_ ? widget_->y() : 0; }
void TControl::SetTop(int v) {
    if (widget_) widget_->move(widget_->x(), v);
}
int TControl::GetWidth() const { return widget_ ? widget_->width() : 0; }
void TControl::SetWidth(int v) {
    if (widget_) widget_->resize(std::max(v, 0), widget_->height());
}
int TControl::GetHeight() const { return widget_ ? widget_->height() : 0; }
void TControl::SetHeight(int v) {
    if (widget_) widget_->resize(widget_->width(), std::max(v, 0));
}
bool TControl::GetEnabled() const { return widget_ && !widget_->testAttribute(Qt::WA_ForceDisabled); }
void TControl::SetEnabled(bool v) {
    if (widget_) widget_->setEnabled(v);
}
void TControl::SetVisible(bool v) {
    visible_ = v;
    if (widget_ && parent_) widget_->setVisible(v);
}

// Qt tells assistive technology of each change of a widget's name or description itself.
void TControl::SetAccessibleName(String v) {
    accessibleName_ = std::move(v);
    if (widget_) widget_->setAccessibleName(Q(accessibleName_));
}

void TControl::SetAccessibleDescription(String v) {
    accessibleDescription_ = std::move(v);
    if (widget_) widget_->setAccessibleDescription(Q(accessibleDescription_));
}

void TControl::Announce(const String& Text) {
    if (!widget_) return;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // The change of the control's description (its new state) is sent again, for a reader that fetches it.
    QAccessibleEvent event(widget_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
#endif
    qt::Announce(widget_, Q(Text));
}

void TControl::SetParent(TWinControl* v) {
    if (parent_ == v) return;
    if (parent_) std::erase(parent_->controls_, this);
    parent_ = v;
    if (!widget_) return;
    if (v) {
        v->controls_.push_back(this);
        const QPoint at = widget_->pos();
        widget_->setParent(v->ClientWidget());
        widget_->move(at);
        widget_->setVisible(visible_);
    } else {
        widget_->setParent(nullptr);
    }
}

// ---- TPanel ---------------------------------------------------------------------------------------------

namespace {

void DrawBevel(QPainter& p, QRect r, TBevelCut cut, int width) {
    if (cut == bvNone) return;
    const QColor light = ToQColor(clBtnHighlight), dark = ToQColor(clBtnShadow);
    const QColor topLeft = cut == bvRaised ? light : dark;
    const QColor bottomRight = cut == bvRaised ? dark : light;
    for (int i = 0; i < width; ++i) {
        const QRect q = r.adjusted(i, i, -i, -i);
        p.setPen(topLeft);
        p.drawLine(q.left(), q.top(), q.right() - 1, q.top());
        p.drawLine(q.left(), q.top(), q.left(), q.bottom() - 1);
        p.setPen(bottomRight);
        p.drawLine(q.left(), q.bottom(), q.right(), q.bottom());
        p.drawLine(q.right(), q.top(), q.right(), q.bottom());
    }
}

} // namespace

class PanelWidget : public QWidget {
public:
    explicit PanelWidget(TPanel* panel) : panel_(panel) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), ToQColor(panel_->color_));
        DrawBevel(p, rect(), panel_->bevelOuter_, panel_->bevelWidth_);
        const int inset = panel_->bevelOuter_ == bvNone ? 0 : panel_->bevelWidth_;
        DrawBevel(p, rect().adjusted(inset, inset, -inset, -inset), panel_->bevelInner_, panel_->bevelWidth_);
        if (!panel_->caption_.empty()) {
            p.setPen(palette().color(QPalette::WindowText));
            p.drawText(rect(), Qt::AlignCenter, Q(panel_->caption_));
        }
    }

private:
    TPanel* panel_;
};

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) { AttachWidget(new PanelWidget(this)); }
void TPanel::SetBevelOuter(TBevelCut v) {
    bevelOuter_ = v;
    Widget()->update();
}
void TPanel::SetBevelInner(TBevelCut v) {
    bevelInner_ = v;
    Widget()->update();
}
void TPanel::SetBevelWidth(int v) {
    bevelWidth_ = std::max(v, 1);
    Widget()->update();
}
void TPanel::CaptionChanged() { Widget()->update(); }
void TPanel::ColorChanged() { Widget()->update(); }

// ---- TGroupBox ------------------------------------------------------------------------------------------

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) { AttachWidget(new QGroupBox); }
void TGroupBox::CaptionChanged() { static_cast<QGroupBox*>(Widget())->setTitle(Q(caption_)); }

// ---- TBevel ---------------------------------------------------------------------------------------------

namespace {

class BevelWidget : public QWidget {
public:
    explicit BevelWidget(TBevel* bevel) : bevel_(bevel) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const bool lowered = bevel_->Style == bsLowered;
        const QColor topLeft = ToQColor(lowered ? clBtnShadow : clBtnHighlight);
        const QColor bottomRight = ToQColor(lowered ? clBtnHighlight : clBtnShadow);
        const QRect r = rect();
        p.setPen(topLeft);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(bottomRight);
        p.drawLine(r.left() + 1, r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top() + 1, r.right(), r.bottom());
    }

private:
    TBevel* bevel_;
};

} // namespace

TBevel::TBevel(TComponent* AOwner) : TControl(AOwner) { AttachWidget(new BevelWidget(this)); }

// ---- TLabel and TStaticText -----------------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    AttachWidget(label);
    qt::ApplyFont(label, *Font);
}

void TLabel::FitText() {
    if (!AutoSize) return;
    const QFontMetrics fm(Widget()->font());
    Widget()->resize(std::max(fm.horizontalAdvance(Q(caption_)), 1), fm.height());
}

void TLabel::CaptionChanged() {
    static_cast<QLabel*>(Widget())->setText(Q(caption_));
    FitText();
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    FitText();
}

void TLabel::ColorChanged() { qt::ApplyBackground(Widget(), color_); }

// ---- TMemo ----------------------------------------------------------------------------------------------

TMemo::TMemo(TComponent* AOwner) : TControl(AOwner) {
    auto* edit = new QPlainTextEdit;
    edit->setFrameShape(QFrame::StyledPanel);
    edit->setFrameShadow(QFrame::Sunken);
    AttachWidget(edit);
    lines_.OnChange = [this] { LinesChanged(); };
}

void TMemo::LinesChanged() {
    QStringList lines;
    for (int i = 0; i < lines_.Count(); ++i) lines << Q(lines_[i]);
    static_cast<QPlainTextEdit*>(Widget())->setPlainText(lines.join('\n'));
}

void TMemo::SetEnabled(bool v) {
    TControl::SetEnabled(v);
    auto* edit = static_cast<QPlainTextEdit*>(Widget());
    edit->setTextInteractionFlags(v ? Qt::TextEditorInteraction : Qt::NoTextInteraction);
    edit->setFocusPolicy(v ? Qt::StrongFocus : Qt::NoFocus);
    edit->setContextMenuPolicy(v ? Qt::DefaultContextMenu : Qt::NoContextMenu);
}

// ---- TImage ---------------------------------------------------------------------------------------------

namespace {

class ImageWidget : public QWidget {
public:
    explicit ImageWidget(TBitmap* picture) : picture_(picture) {
        picture->SurfaceRef().OnChanged = [this](const TRect& r) { repaint_.Add(r); };
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (picture_->Empty()) return;
        QPainter p(this);
        const detail::Surface& surface = picture_->SurfaceRef();
        const QRect r = event->rect() & QRect(0, 0, surface.Width(), surface.Height());
        if (!r.isEmpty()) qt::DrawSurface(p, r, surface);
    }

private:
    TBitmap* picture_;
    qt::PendingRepaint repaint_{this};
};

} // namespace

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {
    // An image control is a picture to assistive technology.
    qt::ExposeAs<ImageWidget, QAccessible::Graphic>();
    AttachWidget(new ImageWidget(&picture_));
}

TCanvas* TImage::GetCanvas() const {
    auto& picture = const_cast<TBitmap&>(picture_);
    if (picture.Empty()) {
        picture.Width = GetWidth();
        picture.Height = GetHeight();
    }
    return picture.Canvas;
}

// ---- Buttons --------------------------------------------------------------------------------------------

namespace {

QIcon GlyphIcon(TBitmap& glyph) {
    QIcon icon;
    const QPixmap normal = qt::GlyphImage(glyph, 0);
    if (normal.isNull()) return icon;
    icon.addPixmap(normal, QIcon::Normal);
    const QPixmap disabled = qt::GlyphImage(glyph, 1);
    icon.addPixmap(disabled.isNull() ? normal : disabled, QIcon::Disabled);
    return icon;
}

} // namespace

TSpeedButton::TSpeedButton(TComponent* AOwner) : TControl(AOwner) {
    auto* button = new QToolButton;
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    AttachWidget(button);
    QObject::connect(button, &QToolButton::clicked, [this] { Click(); });
    glyph_.SurfaceRef().OnChanged = [this, button](const TRect&) { button->setIcon(GlyphIcon(glyph_)); };
}

namespace {

// A focused push button is clicked by Enter as well as by Space. Qt does that only for default buttons,
// whose frame a mouse player would see, so the key is handled here instead.
class PushWidget : public QPushButton {
protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

} // namespace

TBitBtn::TBitBtn(TComponent* AOwner) : TControl(AOwner) {
    auto* button = new PushWidget;
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAutoDefault(false);
    button->setIconSize(QSize(16, 16));
    AttachWidget(button);
    QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
    glyph_.SurfaceRef().OnChanged = [this, button](const TRect&) { button->setIcon(GlyphIcon(glyph_)); };
}

void TBitBtn::CaptionChanged() { static_cast<QPushButton*>(Widget())->setText(Q(caption_)); }

namespace {

// The whole control reacts to a click, not only its indicator and text, as the designed window's wide
// radio buttons expect.
class RadioWidget : public QRadioButton {
protected:
    bool hitButton(const QPoint& p) const override { return rect().contains(p); }
};

} // namespace

TRadioButton::TRadioButton(TComponent* AOwner) : TControl(AOwner) {
    auto* button = new RadioWidget;
    AttachWidget(button);
    QObject::connect(button, &QRadioButton::toggled, [this](bool checked) {
        if (checked) Click();
    });
}

bool TRadioButton::GetChecked() const { return static_cast<QRadioButton*>(Widget())->isChecked(); }

void TRadioButton::SetChecked(bool v) {
    auto* button = static_cast<QRadioButton*>(Widget());
    if (v || !button->isChecked()) {
        button->setChecked(v);
        return;
    }
    // An exclusive group never lets its checked button go; step outside the group to clear it.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

void TRadioButton::CaptionChanged() { static_cast<QRadioButton*>(Widget())->setText(Q(caption_)); }

} // namespace vcl
