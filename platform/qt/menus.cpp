// Main menus over Qt's menu bar, menus and actions.
#include "Menus.h"
#include "qtbridge.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace vcl {

namespace {

QKeySequence ToKeySequence(TShortCut s) {
    if (s.key == 0) return {};
    int modifiers = 0;
    if (s.shift == ssCtrl) modifiers = Qt::CTRL;
    if (s.shift == ssShift) modifiers = Qt::SHIFT;
    if (s.shift == ssAlt) modifiers = Qt::ALT;
    return QKeySequence(modifiers | s.key);
}

} // namespace

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), action_(new QAction) {
    action_->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action_, &QAction::triggered, [this] { Click(); });
}

TMenuItem::~TMenuItem() {
    delete submenu_;
    delete action_;
}

void TMenuItem::Add(TMenuItem* Item) {
    if (!submenu_) {
        submenu_ = new QMenu;
        submenu_->setTitle(qt::Q(caption_));
        action_->setMenu(submenu_);
    }
    items_.push_back(Item);
    submenu_->addAction(Item->Action());
    // A change anywhere below reaches the menu bar through the top item.
    Item->OnItemsChanged = [this] {
        if (OnItemsChanged) OnItemsChanged();
    };
    if (OnItemsChanged) OnItemsChanged();
}

void TMenuItem::SetCaption(String v) {
    caption_ = std::move(v);
    action_->setSeparator(caption_ == "-");
    action_->setText(qt::Q(caption_));
    if (submenu_) submenu_->setTitle(qt::Q(caption_));
}

void TMenuItem::SetShortCut(TShortCut v) {
    shortcut_ = v;
    action_->setShortcut(ToKeySequence(v));
}

TMainMenu::TMainMenu(TComponent* AOwner) : TComponent(AOwner), Items(new TMenuItem(this)) {}

} // namespace vcl
