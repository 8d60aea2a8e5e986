// The headless front end: the layer's native interface with no toolkit and no screen. It keeps what the
// shared classes tell it (windows, views, their geometry, captions and state, the surfaces they present,
// the words announced, the focus) for a test to read, and lets the test give it the player's input as a
// platform reports it: raw keys to the active window, raw clicks on a view or a window, whatever the state of
// what is clicked. It applies no rule of the layer's: the focus, Tab, Enter, access keys, boxes and what a
// disabled control ignores are the shared classes'. Its menus take their access keys as a platform's do.
//
// Time is its own: timers tick only when a wait has nothing else to do (or when a test advances the clock),
// so a test never waits for a real clock.
#pragma once

#include "Forms.h"
#include "native.h"

#include <optional>
#include <vector>

namespace vcl::headless {

class HeadlessWindow;

// What one view was told.
struct ViewState {
    native::ViewKind kind{};
    native::View* parent = nullptr;
    TRect bounds{0, 0, 0, 0}; // Left, Top, Right, Bottom in the parent's client area
    bool visible = false;
    bool enabled = false;
    String text;
    TFont font;
    std::optional<TColor> color;
    bool checked = false;
    bool down = false;
    bool glyph = false;
    const detail::Surface* surface = nullptr;
    int surfaceChanges = 0;
    String accessibleName;
    String accessibleDescription;
    std::vector<String> announcements;
};

class HeadlessView : public native::View {
  public:
    HeadlessView(native::ViewKind kind, native::ViewEvents* events, HeadlessWindow* window = nullptr);
    ~HeadlessView() override;

    const ViewState& State() const { return state_; }
    // The window whose client area holds the view, through its parents; nullptr while on none.
    HeadlessWindow* Window() const;
    // Shown: visible itself, and each parent up to a shown window.
    bool Shown() const;
    // The view's rectangle in its window's client area.
    TRect ClientRect() const;
    native::ViewEvents* Events() const { return events_; }

    void SetParent(View* parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override { state_.visible = visible; }
    void SetEnabled(bool enabled) override { state_.enabled = enabled; }
    void SetText(const String& text) override { state_.text = text; }
    void SetFont(const TFont& font) override { state_.font.Assign(font); }
    void SetAccessibleText(const String& name, const String& description) override {
        state_.accessibleName = name;
        state_.accessibleDescription = description;
    }
    void SetColor(TColor color) override { state_.color = color; }
    void SetChecked(bool checked) override { state_.checked = checked; }
    void SetDown(bool down) override { state_.down = down; }
    void SetGlyph(const native::GlyphImage* normal, const native::GlyphImage*) override {
        state_.glyph = normal != nullptr;
    }
    void ShowSurface(const detail::Surface* surface) override { state_.surface = surface; }
    void SurfaceChanged(const TRect&) override { ++state_.surfaceChanges; }
    void Announce(const String& words) override;
    void SetFocus() override;

  private:
    ViewState state_;
    native::ViewEvents* events_;
    HeadlessWindow* window_; // set for a window's client area only
};

class HeadlessMenuItem : public native::MenuItem {
  public:
    explicit HeadlessMenuItem(native::MenuEvents& events) : events_(events) {}
    void SetCaption(const String& caption) override { caption_ = caption; }
    void SetShortCutText(const String& text) override { shortcut_ = text; }
    void Add(native::MenuItem& child) override { children_.push_back(static_cast<HeadlessMenuItem*>(&child)); }

    const String& Caption() const { return caption_; }
    const String& ShortCutText() const { return shortcut_; }
    const std::vector<HeadlessMenuItem*>& Children() const { return children_; }
    native::MenuEvents& Events() const { return events_; }

  private:
    native::MenuEvents& events_;
    String caption_;
    String shortcut_;
    std::vector<HeadlessMenuItem*> children_;
};

// What one window was told.
struct WindowState {
    String caption;
    String accessibleName;
    String accessibleDescription;
    TFormBorderStyle border = bsSizeable;
    TBorderIcons icons;
    int left = 0, top = 0, clientWidth = 0, clientHeight = 0, menuHeight = 0;
    TColor color = clBtnFace;
    std::vector<HeadlessMenuItem*> menuBar;
    const detail::Surface* surface = nullptr;
    int surfaceChanges = 0;
    int paints = 0;
    bool messageBox = false;
    bool modal = false;
    bool shown = false;
};

class HeadlessWindow : public native::Window {
  public:
    explicit HeadlessWindow(native::WindowEvents& events);
    ~HeadlessWindow() override;

    const WindowState& State() const { return state_; }
    native::WindowEvents& Events() const { return events_; }
    // The view of the window that has the focus while the window is active; nullptr for none.
    HeadlessView* Focused() const { return focused_; }
    void SetFocused(HeadlessView* view) { focused_ = view; }
    // The submenu opened by its access key, while the player goes on in it.
    HeadlessMenuItem* OpenMenu() const { return openMenu_; }
    void SetOpenMenu(HeadlessMenuItem* item) { openMenu_ = item; }

    native::View& Client() override { return client_; }
    void SetCaption(const String& caption) override { state_.caption = caption; }
    void SetAccessibleText(const String& name, const String& description) override {
        state_.accessibleName = name;
        state_.accessibleDescription = description;
    }
    void SetMessageBox(bool box) override { state_.messageBox = box; }
    void SetBorder(TFormBorderStyle style, TBorderIcons icons) override;
    void SetGeometry(int left, int top, int clientWidth, int clientHeight, int menuHeight) override;
    void SetColor(TColor color) override { state_.color = color; }
    void SetMenuBar(const std::vector<native::MenuItem*>& items) override;
    void ShowSurface(const detail::Surface& surface) override { state_.surface = &surface; }
    void SurfaceChanged(const TRect&) override { ++state_.surfaceChanges; }
    void SetModal(bool modal) override { state_.modal = modal; }
    void Show() override;
    void Hide() override;
    void Raise() override;
    void WaitUntilHidden() override;
    void PaintNow() override { ++state_.paints; }

  private:
    native::WindowEvents& events_;
    WindowState state_;
    HeadlessView client_;
    HeadlessView* focused_ = nullptr;
    HeadlessMenuItem* openMenu_ = nullptr;
};

// ---- What a test reads --------------------------------------------------------------------------------

HeadlessWindow* WindowOf(const TForm& form);
HeadlessView* ViewOf(const TControl& control);
// The shown windows, the active one first.
const std::vector<HeadlessWindow*>& Stacking();
// The view with the keyboard focus: the active window's focused view; nullptr while no window is shown.
HeadlessView* FocusedView();
// The views placed on the view (a window's Client(), a panel, a group box), in the order they came.
const std::vector<HeadlessView*>& ChildrenOf(const native::View& parent);
// Every announcement made, in order, with the window it was made in (nullptr: none).
struct Announcement {
    const HeadlessWindow* window;
    String words;
};
const std::vector<Announcement>& Announcements();
// Whether the window takes the player's input now: shown, and no other modal window waits.
bool TakesInput(const HeadlessWindow& window);

// ---- The player's input, as a platform reports it -----------------------------------------------------

// A key pressed and let go in the active window: to its open menu, else to the window.
void PressKey(Word key, TShiftStates shift = {});
// A click of the left button on the view, whatever its state; ignored while its window takes no input.
void Click(HeadlessView& view);
// A click on the window's client area where no control is.
void ClickClient(HeadlessWindow& window);
// The window's close box.
void CloseBox(HeadlessWindow& window);

// ---- Time ---------------------------------------------------------------------------------------------

// Runs what the program queued (RunLater) until nothing is left; timers do not tick.
void Settle();
// Moves the clock on: every timer due meanwhile ticks, in order, with what it queues run after each tick.
void AdvanceTime(int ms);

} // namespace vcl::headless
