// The Windows front end's menu items: entries of the window's menu bar and of its submenus, built again
// whenever an item changes; the shortcut is shown beside the caption (the shared class runs it).
#include "winfrontend.h"

#include <map>

namespace vcl::win32 {

namespace {

UINT gNextId = 100;

std::map<UINT, native::MenuEvents*>& Commands() {
    static std::map<UINT, native::MenuEvents*> commands;
    return commands;
}

class Win32MenuItem : public native::MenuItem {
  public:
    explicit Win32MenuItem(native::MenuEvents& events) : id_(gNextId++) { Commands()[id_] = &events; }
    ~Win32MenuItem() override { Commands().erase(id_); }

    void SetCaption(const String& caption) override {
        caption_ = Wide(caption);
        Changed();
    }
    void SetShortCutText(const String& text) override {
        shortcut_ = Wide(text);
        Changed();
    }
    void Add(native::MenuItem& child) override {
        auto& item = static_cast<Win32MenuItem&>(child);
        item.parent_ = this;
        children_.push_back(&item);
        Changed();
    }

    void Append(HMENU menu, bool bar) const {
        if (caption_ == L"-") {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            return;
        }
        const std::wstring text = shortcut_.empty() ? caption_ : caption_ + L"\t" + shortcut_;
        const bool drawn = MenusDrawnByTheProgram();
        const UINT kind = drawn ? MF_OWNERDRAW : MF_STRING;
        // An owner-drawn item's "text" is its data.
        const auto content = drawn ? reinterpret_cast<LPCWSTR>(MenuItemData(caption_, shortcut_, bar)) : text.c_str();
        if (children_.empty()) {
            AppendMenuW(menu, kind, id_, content);
            return;
        }
        HMENU sub = CreatePopupMenu();
        for (const Win32MenuItem* child : children_) child->Append(sub, false);
        AppendMenuW(menu, MF_POPUP | kind, UINT_PTR(sub), content);
    }
    std::function<void()> changed;

  private:
    void Changed() const {
        const Win32MenuItem* root = this;
        while (root->parent_) root = root->parent_;
        if (root->changed) root->changed();
    }

    UINT id_;
    std::wstring caption_;
    std::wstring shortcut_;
    Win32MenuItem* parent_ = nullptr;
    std::vector<Win32MenuItem*> children_;
};

} // namespace

std::unique_ptr<native::MenuItem> MakeMenuItem(native::MenuEvents& events) {
    return std::make_unique<Win32MenuItem>(events);
}

HMENU BuildMenu(const std::vector<native::MenuItem*>& items, bool bar) {
    HMENU menu = bar ? CreateMenu() : CreatePopupMenu();
    for (native::MenuItem* item : items) static_cast<Win32MenuItem*>(item)->Append(menu, bar);
    return menu;
}

bool MenuCommand(UINT id) {
    const auto it = Commands().find(id);
    if (it == Commands().end()) return false;
    it->second->NativeClick();
    return true;
}

void SetMenuChanged(native::MenuItem& item, std::function<void()> changed) {
    static_cast<Win32MenuItem&>(item).changed = std::move(changed);
}

} // namespace vcl::win32
