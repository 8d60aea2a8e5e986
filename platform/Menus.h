// A window's main menu: items with access keys ("&"), separators ("-") and shortcuts.
#pragma once

#include "Classes.h"
#include "Keys.h"
#include "native.h"

#include <memory>
#include <vector>

namespace vcl {

class TMenuItem : public TComponent, private native::MenuEvents {
  public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    void Add(TMenuItem* Item);
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(std::size_t(i)); }
    // Runs OnClick, as choosing the item does.
    void Click();
    // The item among this one's descendants whose shortcut is the key pressed with these modifiers.
    TMenuItem* FindShortCut(Word key, TShiftStates shift);
    native::MenuItem* NativeItem() const { return native_.get(); }

    TNotifyEvent OnClick;
    // Runs when an item is added here or anywhere below, so the menu bar can follow.
    std::function<void()> OnItemsChanged;

  private:
    void NativeClick() override { Click(); }
    String GetCaption() const { return caption_; }
    void SetCaption(String v);
    TShortCut GetShortCut() const { return shortcut_; }
    void SetShortCut(TShortCut v);

    String caption_;
    TShortCut shortcut_;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
    std::unique_ptr<native::MenuItem> native_;

  public:
    Property<TMenuItem, String, &TMenuItem::GetCaption, &TMenuItem::SetCaption> Caption{this};
    Property<TMenuItem, TShortCut, &TMenuItem::GetShortCut, &TMenuItem::SetShortCut> ShortCut{this};
};

// The menu bar's items are the children of Items; a menu without items shows no bar.
class TMainMenu : public TComponent {
  public:
    explicit TMainMenu(TComponent* AOwner);
    TMenuItem* const Items;
};

} // namespace vcl
