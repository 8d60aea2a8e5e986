// The Qt objects behind the layer's controls, windows and menu items, for the Qt front end's tests and
// tools that drive the real widgets.
#pragma once

#include "Forms.h"

class QAction;
class QWidget;

namespace vcl::qt {

// The widget of a control.
QWidget* WidgetOf(const TControl* control);
// The top-level widget of a form, and its client area (below the menu bar).
QWidget* WindowOf(const TForm* form);
QWidget* ClientOf(const TForm* form);
// The action of a menu item.
QAction* ActionOf(const TMenuItem* item);

} // namespace vcl::qt
