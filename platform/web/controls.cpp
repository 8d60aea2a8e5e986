// Controls as elements of the page.
#include "Controls.h"
#include "Forms.h"
#include "desk.h"

#include <algorithm>
#include <cstdio>

namespace vcl {

using web::Element;
using web::Event;
using web::Kind;

namespace {

String CssColour(TColor c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(c.rgb));
    return text;
}

// Clicks of the page reach the control's OnClick.
Element* Clickable(Kind kind, TControl* control) {
    auto* e = new Element(kind);
    e->OnEvent = [control](Event event, int a, int) {
        if (event == Event::Click && control->Enabled) control->Click();
        return a;
    };
    return e;
}

} // namespace

// ---- TControl -------------------------------------------------------------------------------------------

TControl::~TControl() {
    if (parent_) std::erase(parent_->controls_, this);
    Element* e = widget_;
    widget_ = nullptr;
    delete e;
}

void TControl::AttachWidget(NativeWidget* widget) {
    widget_ = widget;
    FontChanged();
}

void TControl::FontChanged() {
    if (!widget_) return;
    widget_->Set("font", web::CssFont(font_));
    widget_->Set("color", CssColour(font_.Color));
    const TFontStyles style = font_.Style;
    String decoration;
    if (style.Contains(fsUnderline)) decoration += "underline ";
    if (style.Contains(fsStrikeOut)) decoration += "line-through";
    widget_->Set("decoration", decoration.empty() ? String("none") : decoration);
}

int TControl::GetLeft() const { return widget_ ? widget_->X() : 0; }
void TControl::SetLeft(int v) {
    if (widget_) widget_->Move(v, widget_->Y());
}
int TControl::GetTop() const { return widget_ ? widget_->Y() : 0; }
void TControl::SetTop(int v) {
    if (widget_) widget_->Move(widget_->X(), v);
}
int TControl::GetWidth() const { return widget_ ? widget_->Width() : 0; }
void TControl::SetWidth(int v) {
    if (widget_) widget_->Resize(v, widget_->Height());
}
int TControl::GetHeight() const { return widget_ ? widget_->Height() : 0; }
void TControl::SetHeight(int v) {
    if (widget_) widget_->Resize(widget_->Width(), v);
}
bool TControl::GetEnabled() const { return widget_ && widget_->Enabled(); }
void TControl::SetEnabled(bool v) {
    if (widget_) widget_->SetEnabled(v);
}
void TControl::SetVisible(bool v) {
    visible_ = v;
    if (widget_ && parent_) widget_->SetVisible(v);
}

void TControl::SetAccessibleName(String v) {
    accessibleName_ = std::move(v);
    if (widget_) widget_->Set("accessibleName", accessibleName_);
}

void TControl::SetAccessibleDescription(String v) {
    accessibleDescription_ = std::move(v);
    if (widget_) widget_->Set("accessibleDescription", accessibleDescription_);
}

void TControl::Announce(const String& Text) {
    if (widget_) web::Announce(Text);
}

void TControl::SetParent(TWinControl* v) {
    if (parent_ == v) return;
    if (parent_) std::erase(parent_->controls_, this);
    parent_ = v;
    if (!widget_) return;
    if (v) {
        v->controls_.push_back(this);
        widget_->SetParent(v->ClientWidget());
        widget_->SetVisible(visible_);
    } else {
        widget_->SetParent(nullptr);
    }
}

// ---- TPanel ---------------------------------------------------------------------------------------------

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
    AttachWidget(new Element(Kind::Panel));
    SetBevelOuter(bevelOuter_);
    SetBevelInner(bevelInner_);
    SetBevelWidth(bevelWidth_);
    ColorChanged();
}
void TPanel::SetBevelOuter(TBevelCut v) {
    bevelOuter_ = v;
    Widget()->Set("outer", int(v));
}
void TPanel::SetBevelInner(TBevelCut v) {
    bevelInner_ = v;
    Widget()->Set("inner", int(v));
}
void TPanel::SetBevelWidth(int v) {
    bevelWidth_ = std::max(v, 1);
    Widget()->Set("bevelWidth", bevelWidth_);
}
void TPanel::CaptionChanged() { Widget()->SetText(caption_); }
void TPanel::ColorChanged() { Widget()->Set("background", CssColour(color_)); }

// ---- TGroupBox ------------------------------------------------------------------------------------------

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) { AttachWidget(new Element(Kind::GroupBox)); }
void TGroupBox::CaptionChanged() { Widget()->SetText(caption_); }

// ---- TBevel ---------------------------------------------------------------------------------------------

// Shape and Style are plain fields; the window hands them to the page when it is shown.
TBevel::TBevel(TComponent* AOwner) : TControl(AOwner) { AttachWidget(new Element(Kind::Bevel)); }

// ---- TLabel and TStaticText -----------------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) { AttachWidget(new Element(Kind::Label)); }

void TLabel::FitText() {
    if (!AutoSize) return;
    const auto [w, h] = web::MeasureText(*Font, caption_);
    Widget()->Resize(std::max(w, 1), h);
}

void TLabel::CaptionChanged() {
    Widget()->SetText(caption_);
    FitText();
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    FitText();
}

void TLabel::ColorChanged() { Widget()->Set("background", CssColour(color_)); }

// ---- TMemo ----------------------------------------------------------------------------------------------

TMemo::TMemo(TComponent* AOwner) : TControl(AOwner) {
    AttachWidget(new Element(Kind::Memo));
    lines_.OnChange = [this] { LinesChanged(); };
}

void TMemo::LinesChanged() {
    String text;
    for (int i = 0; i < lines_.Count(); ++i) text += (i ? "\n" : "") + lines_[i];
    Widget()->SetText(text);
}

// Disabled, the page greys the text and leaves it out of the tab chain.
void TMemo::SetEnabled(bool v) { TControl::SetEnabled(v); }

// ---- TImage ---------------------------------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {
    auto* e = Clickable(Kind::Image, this);
    AttachWidget(e);
    e->ShowSurface(&picture_.SurfaceRef());
    picture_.SurfaceRef().OnChanged = [e](const TRect& r) { e->Invalidate(r); };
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

TSpeedButton::TSpeedButton(TComponent* AOwner) : TControl(AOwner) {
    auto* e = Clickable(Kind::SpeedButton, this);
    AttachWidget(e);
    glyph_.SurfaceRef().OnChanged = [this, e](const TRect&) { web::ShowGlyph(*e, glyph_); };
}

TBitBtn::TBitBtn(TComponent* AOwner) : TControl(AOwner) {
    auto* e = Clickable(Kind::BitBtn, this);
    AttachWidget(e);
    glyph_.SurfaceRef().OnChanged = [this, e](const TRect&) { web::ShowGlyph(*e, glyph_); };
}

void TBitBtn::CaptionChanged() { Widget()->SetText(caption_); }

TRadioButton::TRadioButton(TComponent* AOwner) : TControl(AOwner) {
    auto* e = new Element(Kind::Radio);
    e->OnEvent = [this](Event event, int a, int) {
        if (event == Event::Checked && Enabled) SetChecked(true);
        return a;
    };
    AttachWidget(e);
}

bool TRadioButton::GetChecked() const { return Widget()->Checked(); }

void TRadioButton::SetChecked(bool v) {
    Element* e = Widget();
    const bool was = e->Checked();
    TWinControl* parent = Parent;
    if (v && !was && parent) {
        // Radio buttons of one parent exclude each other.
        for (TControl* sibling : parent->Controls())
            if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this)
                radio->Widget()->SetChecked(false);
    }
    e->SetChecked(v);
    if (v && !was) Click();
}

void TRadioButton::CaptionChanged() { Widget()->SetText(caption_); }

} // namespace vcl
