// The Qt front end's menu items: an action each, with a menu of its own once it has children.
#include "qtfrontend.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <vector>

namespace vcl::qt {

namespace {

class QtMenuItem : public native::MenuItem {
  public:
    explicit QtMenuItem(native::MenuEvents& events) : action_(new QAction) {
        QObject::connect(action_, &QAction::triggered, [&events] { events.NativeClick(); });
    }
    ~QtMenuItem() override {
        delete submenu_;
        delete action_;
    }

    void SetCaption(const String& caption) override {
        caption_ = Q(caption);
        action_->setSeparator(caption == "-");
        Show();
        if (submenu_) submenu_->setTitle(caption_);
    }
    // Shown after a tab, which a menu shows as the shortcut's column; the shared class runs it.
    void SetShortCutText(const String& text) override {
        shortcut_ = Q(text);
        Show();
    }
    void Add(native::MenuItem& child) override {
        if (!submenu_) {
            submenu_ = new QMenu;
            submenu_->setTitle(caption_);
            action_->setMenu(submenu_);
        }
        auto& item = static_cast<QtMenuItem&>(child);
        children_.push_back(&item);
        submenu_->addAction(item.action_);
    }

    QAction* Action() const { return action_; }

  private:
    void Show() { action_->setText(shortcut_.isEmpty() ? caption_ : caption_ + u'\t' + shortcut_); }

    QAction* action_;
    QMenu* submenu_ = nullptr;
    QString caption_, shortcut_;
    std::vector<QtMenuItem*> children_;
};

} // namespace

std::unique_ptr<native::MenuItem> MakeMenuItem(native::MenuEvents& events) {
    return std::make_unique<QtMenuItem>(events);
}

QAction* ActionOf(native::MenuItem& item) {
    return static_cast<QtMenuItem&>(item).Action();
}

QAction* ActionOf(const TMenuItem* item) {
    return item ? ActionOf(*item->NativeItem()) : nullptr;
}

} // namespace vcl::qt
