// What every control does whatever the front end: its state, the rules it keeps, and what it tells its view.
#include "Controls.h"
#include "Forms.h"
#include "measure.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace vcl {

// ---- TControl -------------------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    font_.OnChange = [this] { FontChanged(); };
}

TControl::~TControl() {
    if (TForm* form = Form()) form->ControlGone(this);
    if (parent_) std::erase(parent_->controls_, this);
    view_.reset();
}

void TControl::AttachView(native::ViewKind kind) {
    view_ = native::Platform().CreateView(kind, *this);
    // The colour is sent only by kinds that paint it, or once it is set: a label shows what lies beneath.
    BoundsChanged();
    FontChanged();
    CaptionChanged();
    EnabledChanged();
    VisibleChanged();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    left_ = ALeft;
    top_ = ATop;
    width_ = std::max(AWidth, 0);
    height_ = std::max(AHeight, 0);
    BoundsChanged();
}

void TControl::SetLeft(int v) {
    left_ = v;
    BoundsChanged();
}

void TControl::SetTop(int v) {
    top_ = v;
    BoundsChanged();
}

void TControl::SetWidth(int v) {
    width_ = std::max(v, 0);
    BoundsChanged();
}

void TControl::SetHeight(int v) {
    height_ = std::max(v, 0);
    BoundsChanged();
}

void TControl::SetEnabled(bool v) {
    if (enabled_ == v) return;
    enabled_ = v;
    EnabledChanged();
}

void TControl::SetVisible(bool v) {
    visible_ = v;
    VisibleChanged();
}

void TControl::SetCaption(String v) {
    caption_ = std::move(v);
    CaptionChanged();
}

void TControl::SetColor(TColor v) {
    color_ = v;
    ColorChanged();
    if (auto* holder = dynamic_cast<TWinControl*>(this))
        for (TControl* c : holder->Controls()) c->BeneathChanged();
}

TColor TControl::ColourBeneath() const {
    for (const TControl* c = parent_; c; c = c->parent_)
        if (dynamic_cast<const TPanel*>(c) || dynamic_cast<const TForm*>(c)) return c->color_;
    return clBtnFace;
}

void TControl::SetParent(TWinControl* v) {
    if (parent_ == v) return;
    if (parent_) std::erase(parent_->controls_, this);
    parent_ = v;
    if (v) v->controls_.push_back(this);
    if (view_) view_->SetParent(v ? v->ClientView() : nullptr);
    BeneathChanged();
}

void TControl::SetAccessibleName(String v) {
    accessibleName_ = std::move(v);
    AccessibleTextChanged();
}

void TControl::SetAccessibleDescription(String v) {
    accessibleDescription_ = std::move(v);
    AccessibleTextChanged();
}

void TControl::Announce(const String& Text) {
    if (view_) view_->Announce(Text);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

bool TControl::KeyDown(Word, TShiftStates) { return false; }

TForm* TControl::Form() const {
    for (TControl* c = parent_; c; c = c->parent_)
        if (auto* form = dynamic_cast<TForm*>(c)) return form;
    return nullptr;
}

bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->parent_) {
        if (dynamic_cast<const TForm*>(c)) return true;
        if (!c->GetVisible()) return false;
    }
    return false;
}

// The key after the first single "&" of the caption, upper case; 0 when there is none ("&&" is a plain "&").
Word TControl::AccessKey() const {
    for (std::size_t i = 0; i + 1 < caption_.size(); ++i) {
        if (caption_[i] != '&') continue;
        const char c = caption_[i + 1];
        if (c == '&') {
            ++i;
            continue;
        }
        if (c >= 'a' && c <= 'z') return Word(c - 'a' + 'A');
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return Word(c);
        return 0;
    }
    return 0;
}

// A disabled control takes no input, whatever its native view lets through; a click on one that takes the
// focus moves the focus there, as the mouse does on the desktop.
void TControl::NativeClick() {
    if (!enabled_) return;
    if (CanFocus())
        if (TForm* form = Form()) form->FocusControl(this);
    Click();
}

void TControl::BoundsChanged() {
    if (view_) view_->SetBounds(left_, top_, width_, height_);
}

void TControl::FontChanged() {
    if (view_) view_->SetFont(font_);
}

void TControl::CaptionChanged() {
    if (view_) view_->SetText(caption_);
}

void TControl::ColorChanged() {
    if (view_) view_->SetColor(color_);
}

void TControl::EnabledChanged() {
    if (view_) view_->SetEnabled(enabled_);
}

void TControl::VisibleChanged() {
    if (view_) view_->SetVisible(visible_);
}

void TControl::AccessibleTextChanged() {
    if (view_) view_->SetAccessibleText(accessibleName_, accessibleDescription_);
}

// ---- Panels, group boxes and bevels ---------------------------------------------------------------------

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner) {
    AttachView(native::ViewKind::Panel);
    ColorChanged();
    NativeView()->ShowSurface(&face_);
    face_.OnChanged = [this](const TRect& r) { NativeView()->SurfaceChanged(r); };
}

void TPanel::SetBevelOuter(TBevelCut v) {
    bevelOuter_ = v;
    PaintFace();
}

void TPanel::SetBevelInner(TBevelCut v) {
    bevelInner_ = v;
    PaintFace();
}

void TPanel::SetBevelWidth(int v) {
    bevelWidth_ = std::max(v, 1);
    PaintFace();
}

void TPanel::BoundsChanged() {
    TWinControl::BoundsChanged();
    if (face_.Width() != width_ || face_.Height() != height_) PaintFace();
}

void TPanel::ColorChanged() {
    TWinControl::ColorChanged();
    PaintFace();
}

// The face is its colour and the band of its edges, drawn as it is first shown. The band reaches one pixel
// further in than the edges: at twice the density a line covers a device pixel on its inner side.
void TPanel::PaintFace() {
    const int outer = bevelOuter_ == bvNone ? 0 : bevelWidth_, inner = bevelInner_ == bvNone ? 0 : bevelWidth_;
    const int depth = outer + inner == 0 ? 0 : outer + inner + 1;
    face_.Fill(color_, depth, [this, outer](const raster::PixelView& part, int left, int top) {
        const int s = face_.Scale();
        raster::PanelEdge(part, s, TRect{-left, -top, width_ - left, height_ - top}, bevelOuter_, bevelWidth_);
        raster::PanelEdge(part, s, TRect{outer - left, outer - top, width_ - outer - left, height_ - outer - top},
                          bevelInner_, bevelWidth_);
    });
    face_.Resize(width_, height_, color_);
}

TGroupBox::TGroupBox(TComponent* AOwner) : TWinControl(AOwner) {
    AttachView(native::ViewKind::GroupBox);
}

TBevel::TBevel(TComponent* AOwner) : TControl(AOwner) {
    AttachView(native::ViewKind::Bevel);
    NativeView()->ShowSurface(&face_);
    face_.OnChanged = [this](const TRect& r) { NativeView()->SurfaceChanged(r); };
    PaintFace();
}

// Both shapes are drawn as a box.
void TBevel::SetShape(TBevelShape v) {
    shape_ = v;
}

void TBevel::SetStyle(TBevelStyle v) {
    style_ = v;
    PaintFace();
}

void TBevel::BoundsChanged() {
    TControl::BoundsChanged();
    if (face_.Width() != width_ || face_.Height() != height_) PaintFace();
}

void TBevel::BeneathChanged() {
    PaintFace();
}

void TBevel::PaintFace() {
    face_.Fill(ColourBeneath(), 2, [this](const raster::PixelView& part, int left, int top) {
        raster::BevelFrame(part, face_.Scale(), TRect{-left, -top, width_ - left, height_ - top}, style_);
    });
    face_.Resize(width_, height_, ColourBeneath());
}

// ---- Labels ---------------------------------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner) {
    AttachView(native::ViewKind::Label);
}

void TLabel::FitText() {
    if (!AutoSize) return;
    const native::Size extent = detail::TextExtent(font_, caption_);
    width_ = std::max(extent.width, 1);
    height_ = extent.height;
    BoundsChanged();
}

void TLabel::CaptionChanged() {
    TControl::CaptionChanged();
    FitText();
}

void TLabel::FontChanged() {
    TControl::FontChanged();
    FitText();
}

// ---- Memos ----------------------------------------------------------------------------------------------

void TStrings::Clear() {
    lines_.clear();
    if (OnChange) OnChange();
}

void TStrings::Add(const String& S) {
    lines_.push_back(S);
    if (OnChange) OnChange();
}

String TStrings::Text() const {
    String text;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        text += (i ? "\n" : "") + lines_[i];
    return text;
}

TMemo::TMemo(TComponent* AOwner) : TControl(AOwner) {
    AttachView(native::ViewKind::Memo);
    lines_.OnChange = [this] { NativeView()->SetText(lines_.Text()); };
}

// ---- Images ---------------------------------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TControl(AOwner) {
    AttachView(native::ViewKind::Image);
    picture_.SurfaceRef().OnChanged = [this](const TRect& r) { PictureChanged(r); };
    backdrop_.OnChanged = [this](const TRect& r) { NativeView()->SurfaceChanged(r); };
    Present();
}

void TImage::BoundsChanged() {
    TControl::BoundsChanged();
    Present();
}

void TImage::BeneathChanged() {
    Present();
}

void TImage::Present() {
    detail::Surface& picture = picture_.SurfaceRef();
    const detail::Surface* shown = &picture;
    if (picture.Width() < width_ || picture.Height() < height_) {
        backdrop_.Resize(width_, height_, ColourBeneath());
        backdrop_.Fill(ColourBeneath());
        if (!picture_.Empty()) {
            const TRect part{0, 0, std::min(picture.Width(), width_), std::min(picture.Height(), height_)};
            const TRect device = detail::ToDevice(part, backdrop_.Scale());
            raster::CopyRect(backdrop_.View(), device, picture.View(), device, SRCCOPY,
                             raster::BrushPattern::Solid(clWhite));
        }
        shown = &backdrop_;
    }
    if (shown != shown_) NativeView()->ShowSurface(shown);
    shown_ = shown;
    if (shown == &backdrop_) backdrop_.Changed();
}

void TImage::PictureChanged(const TRect& r) {
    const detail::Surface& picture = picture_.SurfaceRef();
    if (shown_ == &backdrop_ || picture.Width() < width_ || picture.Height() < height_)
        Present();
    else
        NativeView()->SurfaceChanged(r);
}

TCanvas* TImage::GetCanvas() const {
    auto& picture = const_cast<TBitmap&>(picture_);
    if (picture.Empty()) {
        picture.Width = width_;
        picture.Height = height_;
    }
    return picture.Canvas;
}

// ---- Buttons --------------------------------------------------------------------------------------------

namespace {

// Image `index` (16 logical pixels square each) of a glyph, with its transparent colour (the bottom-left
// pixel of the whole glyph) made transparent; none when the glyph is too narrow for it.
std::optional<native::GlyphImage> GlyphPart(TBitmap& glyph, int index) {
    if (glyph.Empty()) return std::nullopt;
    const raster::PixelView v = glyph.Canvas->View();
    const int scale = glyph.SurfaceRef().Scale();
    const int side = std::min(16 * scale, v.height);
    if ((index + 1) * side > v.width) return std::nullopt;
    const raster::Pixel key = v.at(0, v.height - 1) & 0xFFFFFFu;
    native::GlyphImage image{side, scale, std::vector<std::uint32_t>(std::size_t(side) * std::size_t(side))};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const raster::Pixel p = v.at(index * side + x, y) & 0xFFFFFFu;
            image.argb[std::size_t(y) * std::size_t(side) + std::size_t(x)] = p == key ? 0u : 0xFF000000u | p;
        }
    return image;
}

} // namespace

TGlyphButton::TGlyphButton(TComponent* AOwner, native::ViewKind kind) : TControl(AOwner) {
    AttachView(kind);
    glyph_.SurfaceRef().OnChanged = [this](const TRect&) { GlyphChanged(); };
}

void TGlyphButton::GlyphChanged() {
    const auto normal = GlyphPart(glyph_, 0);
    const auto disabled = GlyphPart(glyph_, 1);
    NativeView()->SetGlyph(normal ? &*normal : nullptr, disabled ? &*disabled : nullptr);
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGlyphButton(AOwner, native::ViewKind::SpeedButton) {}

TBitBtn::TBitBtn(TComponent* AOwner) : TGlyphButton(AOwner, native::ViewKind::BitBtn) {}

// Enter presses the focused button as it goes down, Space as it is let go, the button shown pressed while
// Space is held; without modifiers (the keypad's Enter is Enter).
bool TBitBtn::KeyDown(Word Key, TShiftStates Shift) {
    if ((Key != VK_RETURN && Key != VK_SPACE) || !Shift.Empty()) return false;
    if (Key == VK_RETURN) {
        NativeClick();
    } else if (!held_) {
        held_ = true;
        NativeView()->SetDown(true);
    }
    return true;
}

bool TBitBtn::KeyUp(Word Key, TShiftStates) {
    if (Key != VK_SPACE || !held_) return false;
    FocusLeft();
    NativeClick();
    return true;
}

void TBitBtn::FocusLeft() {
    if (!held_) return;
    held_ = false;
    NativeView()->SetDown(false);
}

// ---- Radio buttons --------------------------------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* AOwner) : TControl(AOwner) {
    AttachView(native::ViewKind::RadioButton);
}

std::vector<TRadioButton*> TRadioButton::Group() const {
    std::vector<TRadioButton*> group;
    if (TWinControl* parent = GetParent())
        for (TControl* sibling : parent->Controls())
            if (auto* radio = dynamic_cast<TRadioButton*>(sibling)) group.push_back(radio);
    std::stable_sort(group.begin(), group.end(), [](TRadioButton* a, TRadioButton* b) {
        const int ta = a->TabOrder, tb = b->TabOrder;
        return (ta < 0 ? INT32_MAX : ta) < (tb < 0 ? INT32_MAX : tb);
    });
    return group;
}

bool TRadioButton::IsTabStop() const {
    if (!enabled_) return false;
    if (checked_) return true;
    const std::vector<TRadioButton*> group = Group();
    const bool anyChecked =
        std::any_of(group.begin(), group.end(), [](TRadioButton* r) { return r->checked_; });
    return !anyChecked && !group.empty() && group.front() == this;
}

bool TRadioButton::KeyDown(Word Key, TShiftStates Shift) {
    const int step = Key == VK_DOWN || Key == VK_RIGHT ? 1 : Key == VK_UP || Key == VK_LEFT ? -1 : 0;
    if (step == 0 || !Shift.Empty()) return false;
    const std::vector<TRadioButton*> group = Group();
    const auto at = std::find(group.begin(), group.end(), this);
    if (at == group.end()) return false;
    const int n = int(group.size()), from = int(at - group.begin());
    for (int k = 1; k < n; ++k) {
        TRadioButton* next = group[std::size_t(((from + step * k) % n + n) % n)];
        if (!next->enabled_ || !next->visible_) continue;
        if (TForm* form = Form()) form->FocusControl(next);
        next->SetChecked(true);
        break;
    }
    return true;
}

// The player's click checks the button; the checked one stays as it is.
void TRadioButton::Click() {
    if (!checked_) SetChecked(true);
}

void TRadioButton::SetChecked(bool v) {
    if (checked_ == v) return;
    checked_ = v;
    if (v)
        for (TRadioButton* sibling : Group())
            if (sibling != this && sibling->checked_) {
                sibling->checked_ = false;
                sibling->NativeView()->SetChecked(false);
            }
    NativeView()->SetChecked(v);
    if (v) TControl::Click();
}

} // namespace vcl
