// A window's main menu: items with access keys ("&"), separators ("-") and shortcuts.
#pragma once

#include "Classes.h"
#include "NativeTypes.h"

#include <vector>

namespace vcl {

enum class TShiftState : std::uint8_t { ssNone, ssShift, ssCtrl, ssAlt };
using enum TShiftState;

// A key with its modifier, as Ctrl+X is ShortCut('X', ssCtrl).
struct TShortCut {
    int key = 0;
    TShiftState shift = ssNone;
    constexpr bool operator==(const TShortCut&) const = default;
};
constexpr TShortCut ShortCut(int key, TShiftState shift) { return TShortCut{key, shift}; }

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    void Add(TMenuItem* Item);
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(std::size_t(i)); }
    // Runs OnClick, as choosing the item does.
    void Click();
    NativeAction* Action() const { return action_; }

    TNotifyEvent OnClick;
    std::function<void()> OnItemsChanged;

private:
    String GetCaption() const { return caption_; }
    void SetCaption(String v);
    TShortCut GetShortCut() const { return shortcut_; }
    void SetShortCut(TShortCut v);

    String caption_;
    TShortCut shortcut_;
    NativeAction* action_;
    NativeMenu* submenu_ = nullptr;
    std::vector<TMenuItem*> items_;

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
