// What every control and menu item does whatever the front end: bounds, clicks, captions, colours, text lines.
#include "Controls.h"
#include "Menus.h"

namespace vcl {

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    font_.OnChange = [this] { FontChanged(); };
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    Left = ALeft;
    Top = ATop;
    Width = AWidth;
    Height = AHeight;
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::SetCaption(String v) {
    caption_ = std::move(v);
    CaptionChanged();
}

void TControl::SetColor(TColor v) {
    color_ = v;
    ColorChanged();
}

void TControl::SetTabOrder(int v) { tabOrder_ = v; }

void TStrings::Clear() {
    lines_.clear();
    if (OnChange) OnChange();
}

void TStrings::Add(const String& S) {
    lines_.push_back(S);
    if (OnChange) OnChange();
}

bool TControl::GetVisible() const { return visible_; }

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

} // namespace vcl
