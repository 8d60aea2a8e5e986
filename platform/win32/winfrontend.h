// The Windows front end's adapters of the layer's native interface, for its own sources only.
#pragma once

#include "Forms.h"
#include "native.h"
#include "winbridge.h"

#include <functional>
#include <memory>
#include <vector>

namespace vcl::win32 {

// ---- Scale ----------------------------------------------------------------------------------------------

// Device pixels per 96 of the screen, taken at start and again when a window moves to a screen of another
// density, and the layer's coordinates in them.
int Dpi();
// Every window and control of the program takes the new density: placed and lettered again at it.
void ChangeDpi(int dpi);
inline int Device(int logical) { return MulDiv(logical, Dpi(), 96); }
inline int Logical(int device) { return MulDiv(device, 96, Dpi()); }
RECT Device(const TRect& r);

// The font in device pixels (the Japanese face standing in when the system lacks it); kept for the life of
// the program, as the program uses a handful.
HFONT FontOf(const TFont& font);
// The Japanese message font: the windows' own face at 12 pixels.
HFONT MessageFont();

// Presents the surface from the device context's origin: 1:1 when the surface's pixels are the device's (96
// and 192 dpi), smoothly scaled otherwise. The context's clipping keeps it to what needs painting.
void PresentSurface(HDC dc, const detail::Surface& surface);

// ---- Objects behind windows -----------------------------------------------------------------------------

// What stands behind one window handle of this front end: its messages come here first (the handle's
// GWLP_USERDATA). Containers pass their children's notifications on to the child's own object.
class Handler {
  public:
    virtual ~Handler() = default;
    // Returns true and sets `result` when the message was handled.
    virtual bool Message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) = 0;
    // The density changed (ChangeDpi): what is in device pixels is made again.
    virtual void DpiChanged() {}
    static Handler* Of(HWND hwnd);
    static void Attach(HWND hwnd, Handler* handler);
};

// The window procedure of this front end's own window classes: dispatches to the handler, then the class's
// default; containers pass notifications to the child that sent them.
LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Passes WM_COMMAND, WM_DRAWITEM and WM_CTLCOLOR* on to the handler of the control that sent them.
bool ForwardToChild(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
// A window of one of this front end's classes: "HcWindow" (top level), "HcPanel", "HcImage", "HcSpeed",
// "HcHidden".
void RegisterClasses();
HWND Parking();

// A view over one child window.
class Win32View : public native::View, public Handler {
  public:
    Win32View(native::ViewKind kind, native::ViewEvents* events);
    ~Win32View() override;

    HWND Hwnd() const { return hwnd_; }
    native::ViewKind Kind() const { return kind_; }
    native::ViewEvents* Events() const { return events_; }
    // The colour the view's text and children stand on.
    virtual TColor Background() const;
    bool Checked() const { return checked_; }
    Win32View* ParentView() const { return parent_; }

    void SetParent(View* parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetText(const String& text) override;
    void SetFont(const TFont& font) override;
    void SetColor(TColor color) override;
    void SetChecked(bool checked) override;
    void SetGlyph(const native::GlyphImage* normal, const native::GlyphImage* disabled) override;
    void SetDown(bool down) override;
    void ShowSurface(const detail::Surface* surface) override;
    void SurfaceChanged(const TRect& area) override;
    void SetAccessibleText(const String& name, const String& description) override;
    void Announce(const String& words) override;
    void SetFocus() override { ::SetFocus(hwnd_); }

    bool Message(UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) override;
    void DpiChanged() override;

  protected:
    // A client area stands for the window itself: its handle is the window's.
    Win32View(HWND hwnd, native::ViewKind kind);
    void Paint(HDC dc);
    void DrawButton(const DRAWITEMSTRUCT& item);

    native::ViewKind kind_;
    native::ViewEvents* events_;
    HWND hwnd_ = nullptr;
    Win32View* parent_ = nullptr;
    RECT bounds_{}; // logical
    std::wstring text_;
    TFont font_;
    TColor color_ = clBtnFace;
    bool checked_ = false, visible_ = true, pressed_ = false, owned_ = true, colorSet_ = false;
    const detail::Surface* surface_ = nullptr;
    native::GlyphImage normal_, disabled_;
    bool hasGlyph_ = false;
    std::wstring accessibleName_, accessibleDescription_;
    HBRUSH brush_ = nullptr;
};

std::unique_ptr<native::View> MakeView(native::ViewKind kind, native::ViewEvents& events);
std::unique_ptr<native::Window> MakeWindow(native::WindowEvents& events);
std::unique_ptr<native::MenuItem> MakeMenuItem(native::MenuEvents& events);
std::unique_ptr<native::Timer> MakeTimer(native::TimerEvents& events);

// A menu item's menu, built for a window's bar; the command ids of items come from one counter.
HMENU BuildMenu(const std::vector<native::MenuItem*>& items, bool bar);
// Where the system's menu font draws no Japanese (menufont.cpp), the program draws the items itself: the
// data of an owner-drawn item with these texts, and what WM_MEASUREITEM and WM_DRAWITEM do with it.
bool MenusDrawnByTheProgram();
ULONG_PTR MenuItemData(const std::wstring& caption, const std::wstring& shortcut, bool bar);
void MeasureMenuItem(MEASUREITEMSTRUCT& item);
void DrawMenuItem(const DRAWITEMSTRUCT& item);
LRESULT MenuChar(HMENU menu, wchar_t key);
// Runs the item with this command id; false when there is none.
bool MenuCommand(UINT id);
// Tells the window whose bar holds the item that the bar must be built again.
void SetMenuChanged(native::MenuItem& item, std::function<void()> changed);

// ---- Keys and the message loop --------------------------------------------------------------------------

// The layer's code of a virtual key (0 for none it knows) and the modifiers held now.
Word KeyCode(WPARAM vk, LPARAM lp);
TShiftStates ShiftNow();

// What the front end does with a message before it is dispatched: a key goes to its window's form first.
// True when it was used up.
bool PreTranslate(MSG& msg);
// Handles messages until `done` says so or the program quits (the quit message is kept for the outer loop).
void RunLoop(const std::function<bool()>& done);
// Every top-level window of the program but `except` takes no input while `modal` is true.
void SetOthersEnabled(HWND except, bool enabled, std::vector<HWND>& changed);

// The application window (appwindow.cpp), the owner of every form: the program's taskbar button, with the
// application's title. Shown with the first form; minimising a form minimises the program.
HWND ApplicationWindow();
void SetApplicationTitle(const String& title);
void ShowApplicationWindow();
void MinimizeApplication();

// For tests: the handle behind a form or a control.
HWND HwndOf(const TForm* form);
HWND HwndOf(const TControl* control);

} // namespace vcl::win32
