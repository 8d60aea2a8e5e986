// The screen's pixel density on every Windows the programs start on. The calls that give a window's or a
// monitor's own density came with Windows 10; they are looked up as the programs run, never imported, and
// where they are missing (Windows 7 and 8.1) the system's density stands for every window.
#pragma once

#include "winbridge.h"

namespace vcl::win32::dpi {

// Makes the process aware of each monitor's density where the system can (the manifest says as much to
// Windows 8.1), or of the system's density.
void BecomeAware();
// The system's density, in pixels per inch.
UINT System();
// The density of the window's monitor, or the system's.
UINT ForWindow(HWND hwnd);
// AdjustWindowRectEx at the density given; at the system's where the system cannot scale to another.
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi);
// The metrics of captions, menus and message boxes at the density given, or at the system's.
BOOL NonClientMetrics(NONCLIENTMETRICSW& metrics, UINT dpi);

// For tests: every later call behaves as on a Windows without the newer calls.
void UseOnlyTheOlderCalls();

} // namespace vcl::win32::dpi
