// The Qt front end's menu items: an action each, with a menu of its own once it has children.
#include "qtfrontend.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <vector>

namespace vcl::qt {

namespace {

QKeySequence ToKeySequence(TShortCut s) {
    if (s.key == 0) return {};
    int modifiers = 0;
    if (s.shift == ssCtrl) modifiers = Qt::CTRL;
    if (s.shift == ssShift) modifiers = Qt::SHIFT;
    if (s.shift == ssAlt) modifiers = Qt::ALT;
    return QKeySequence(modifiers | s.key);
}

class QtMenuItem : public native::MenuItem {
  public:
    explicit QtMenuItem(native::MenuEvents& events) : action_(new QAction) {
        action_->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(action_, &QAction::triggered, [&events] { events.NativeClick(); });
    }
    ~QtMenuItem() override {
        delete submenu_;
        delete action_;
    }

    void SetCaption(const String& caption) override {
        action_->setSeparator(caption == "-");
        action_->setText(Q(caption));
        if (submenu_) submenu_->setTitle(Q(caption));
    }
    // Qt runs the shortcut of the active window's own menu itself, and shows it beside the caption.
    void SetShortCut(TShortCut shortcut) override {
        hasShortcut_ = shortcut.key != 0;
        action_->setShortcut(ToKeySequence(shortcut));
    }
    void Add(native::MenuItem& child) override {
        if (!submenu_) {
            submenu_ = new QMenu;
            submenu_->setTitle(action_->text());
            action_->setMenu(submenu_);
        }
        auto& item = static_cast<QtMenuItem&>(child);
        children_.push_back(&item);
        submenu_->addAction(item.action_);
    }

    QAction* Action() const { return action_; }
    void AddShortcuts(QWidget* window) {
        if (hasShortcut_) window->addAction(action_);
        for (QtMenuItem* child : children_)
            child->AddShortcuts(window);
    }

  private:
    QAction* action_;
    QMenu* submenu_ = nullptr;
    bool hasShortcut_ = false;
    std::vector<QtMenuItem*> children_;
};

} // namespace

std::unique_ptr<native::MenuItem> MakeMenuItem(native::MenuEvents& events) {
    return std::make_unique<QtMenuItem>(events);
}

QAction* ActionOf(native::MenuItem& item) {
    return static_cast<QtMenuItem&>(item).Action();
}

void AddShortcuts(QWidget* window, native::MenuItem& item) {
    static_cast<QtMenuItem&>(item).AddShortcuts(window);
}

QAction* ActionOf(const TMenuItem* item) {
    return item ? ActionOf(*item->NativeItem()) : nullptr;
}

} // namespace vcl::qt
