// What every menu item does whatever the front end: its caption, shortcut, children and clicks.
#include "Menus.h"

#include <algorithm>

namespace vcl {

namespace {

// The text shown beside the caption, "Ctrl+X"; empty for no shortcut.
String ShortCutText(TShortCut s) {
    if (s.key == 0) return {};
    const char* modifier = s.shift == ssCtrl    ? "Ctrl+"
                           : s.shift == ssShift ? "Shift+"
                           : s.shift == ssAlt   ? "Alt+"
                                                : "";
    return String(modifier) + char(s.key);
}

} // namespace

TMenuItem::TMenuItem(TComponent* AOwner)
    : TComponent(AOwner), native_(native::Platform().CreateMenuItem(*this)) {}

TMenuItem::~TMenuItem() {
    if (parent_) std::erase(parent_->items_, this);
    for (TMenuItem* item : items_)
        item->parent_ = nullptr;
}

void TMenuItem::Add(TMenuItem* Item) {
    items_.push_back(Item);
    Item->parent_ = this;
    native_->Add(*Item->native_);
    // A change anywhere below reaches the menu bar through the top item.
    Item->OnItemsChanged = [this] {
        if (OnItemsChanged) OnItemsChanged();
    };
    if (OnItemsChanged) OnItemsChanged();
}

void TMenuItem::Click() {
    if (OnClick) OnClick(this);
}

TMenuItem* TMenuItem::FindShortCut(Word key, TShiftStates shift) {
    for (TMenuItem* child : items_) {
        if (child->shortcut_.Matches(key, shift)) return child;
        if (TMenuItem* found = child->FindShortCut(key, shift)) return found;
    }
    return nullptr;
}

void TMenuItem::SetCaption(String v) {
    caption_ = std::move(v);
    native_->SetCaption(caption_);
}

void TMenuItem::SetShortCut(TShortCut v) {
    shortcut_ = v;
    native_->SetShortCutText(ShortCutText(v));
}

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), Items(new TMenuItem(this)) {}

} // namespace vcl
