// The objects of the Windows front end that stand behind the layer's controls, windows and menu items.
#pragma once

namespace vcl {

namespace win32 {
class Window;
class MenuItem;
} // namespace win32

using NativeWidget = win32::Window;
using NativeAction = win32::MenuItem;
using NativeMenu = win32::MenuItem;

} // namespace vcl
