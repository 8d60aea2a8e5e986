// The objects of the Qt front end that stand behind the layer's controls, windows and menu items.
#pragma once

class QAction;
class QMenu;
class QWidget;

namespace vcl {

using NativeWidget = ::QWidget;
using NativeAction = ::QAction;
using NativeMenu = ::QMenu;

} // namespace vcl
