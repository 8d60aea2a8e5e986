// What assistive technology reads of the program's windows and controls: each answers WM_GETOBJECT with an
// accessible object of its own (name, role, states, description), over the system's standard object for
// the rest (place, parent, children). Announcements go out as UI Automation notifications where the system
// has them (UIAutomationCore.dll, looked up as the program runs), otherwise as an alert of a live region.
#pragma once

#include "native.h"
#include "winbridge.h"

#include <string>

namespace vcl::win32::access {

// What a window stands for, beside the kinds of control.
enum class WindowRole : std::uint8_t {
    Window, // a form's client area
    Alert,  // a message box: read out whole as it shows
};

// Makes the control (any class, the system's BUTTON and EDIT included) or the window answer WM_GETOBJECT
// for its client area.
void Expose(HWND hwnd, native::ViewKind kind);
void Expose(HWND hwnd, WindowRole role);
void SetRole(HWND hwnd, WindowRole role);

// The name read for it (empty: its caption, without the access mark) and its description.
void SetName(HWND hwnd, const std::wstring& name);
void SetDescription(HWND hwnd, const std::wstring& description);

// Tells assistive technology the words now, as spoken near the control `hwnd`.
void Announce(HWND hwnd, const std::wstring& words);

// For tests: the live region of the window that holds `hwnd`, once something was announced in it without
// UI Automation's notifications; nullptr otherwise.
HWND LiveRegion(HWND hwnd);

} // namespace vcl::win32::access
