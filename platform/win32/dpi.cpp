// The density calls of Windows 10, found by name in user32 as the program runs.
#include "dpi.h"

namespace vcl::win32::dpi {

namespace {

bool olderOnly = false;

// The function of user32 by that name, or nullptr where this Windows lacks it (or a test pretends so).
template <class F>
F Find(const char* name) {
    if (olderOnly) return nullptr;
    static HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

} // namespace

void BecomeAware() {
    using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
    if (const auto set = Find<SetContext>("SetProcessDpiAwarenessContext"))
        if (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
    // Windows 7 and later: aware of the system's density. The manifest has already made it so where it is
    // read; this holds for a program started without it.
    SetProcessDPIAware();
}

UINT System() {
    using Get = UINT(WINAPI*)();
    if (const auto get = Find<Get>("GetDpiForSystem")) return get();
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : 96;
}

UINT ForWindow(HWND hwnd) {
    using Get = UINT(WINAPI*)(HWND);
    if (const auto get = Find<Get>("GetDpiForWindow"))
        if (const UINT dpi = get(hwnd)) return dpi;
    return System();
}

BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi) {
    using Adjust = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    if (const auto adjust = Find<Adjust>("AdjustWindowRectExForDpi")) return adjust(rect, style, menu, exStyle, dpi);
    return AdjustWindowRectEx(rect, style, menu, exStyle);
}

BOOL NonClientMetrics(NONCLIENTMETRICSW& metrics, UINT dpi) {
    using Get = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
    metrics.cbSize = sizeof metrics;
    if (const auto get = Find<Get>("SystemParametersInfoForDpi"))
        return get(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    return SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
}

void UseOnlyTheOlderCalls() {
    olderOnly = true;
}

} // namespace vcl::win32::dpi
