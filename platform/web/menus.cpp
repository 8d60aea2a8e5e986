// Main menus as menu items of the page's menu bars.
#include "Menus.h"
#include "desk.h"

namespace vcl {

namespace {

String ShortCutText(TShortCut s) {
    if (s.key == 0) return {};
    const char* modifier = s.shift == ssCtrl ? "Ctrl+" : s.shift == ssShift ? "Shift+" : s.shift == ssAlt ? "Alt+" : "";
    return String(modifier) + char(s.key);
}

} // namespace

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), action_(new web::Element(web::Kind::MenuItem)) {
    action_->OnEvent = [this](web::Event event, int a, int) {
        if (event == web::Event::Click) Click();
        return a;
    };
}

TMenuItem::~TMenuItem() { delete action_; }

void TMenuItem::Add(TMenuItem* Item) {
    items_.push_back(Item);
    Item->Action()->SetParent(action_);
    // A change anywhere below reaches the menu bar through the top item.
    Item->OnItemsChanged = [this] {
        if (OnItemsChanged) OnItemsChanged();
    };
    if (OnItemsChanged) OnItemsChanged();
}

void TMenuItem::SetCaption(String v) {
    caption_ = std::move(v);
    action_->SetText(caption_);
}

void TMenuItem::SetShortCut(TShortCut v) {
    shortcut_ = v;
    action_->Set("shortcut", ShortCutText(v));
}

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), Items(new TMenuItem(this)) {}

} // namespace vcl
