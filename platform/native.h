// The seam between the layer's shared classes and a front end: everything a front end implements to put the
// program's windows on a platform, and nothing else. Start a new front end here.
//
// The shared classes (Controls.h, Forms.h, Menus.h, Components.h) keep all state once and apply every rule
// once: geometry and its clamping, visibility, enabled state, captions, fonts, colours, bevels, checked
// state, accessibility texts, the focus, tab order and tab stops, Enter and Space on a button, access keys,
// the arrows among radio buttons, menu shortcuts and their texts, message boxes, what a disabled control
// ignores. They
// tell their native object each time something changes, with the new value; a native object never decides
// anything about the game and never reads the shared classes back. What the player does comes back through
// the *Events interfaces, which the shared classes implement.
//
// A front end reports the player's raw keys and clicks and presents what it is told; it implements no rule.
// It provides one FrontEnd (the factory and the services below) through vcl::native::Platform(), the only
// free function it defines, and the program entry (main) that starts it. The members it must write are the
// pure ones; the others have a default that suits a front end which has no use for them.
#pragma once

#include "Dialogs.h"
#include "Graphics.h"
#include "Keys.h"
#include "Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vcl::native {

class MenuItem;

// ---- Controls -------------------------------------------------------------------------------------------

// The kinds of control; a view is made for one kind and stays it.
enum class ViewKind : std::uint8_t {
    Panel,       // shows a surface (its face) and a centred caption over it, holding other controls
    GroupBox,    // a framed box with its caption on the frame, holding other controls
    Bevel,       // shows a surface (its face), beneath the controls it frames; takes no input
    Label,       // one line of text; takes no input
    Memo,        // lines of text in a sunken box; enabled, it takes the focus and its text can be selected
    Image,       // shows a surface from its top-left corner
    SpeedButton, // a flat glyph button; never takes the focus
    BitBtn,      // a push button with glyph and caption; takes the focus (Space and Enter are the layer's)
    RadioButton, // a radio button with caption; checked only when the shared class says so
};

// One image of a button's glyph: side x side device pixels, 0xAARRGGBB with alpha 0 (transparent) or 255,
// shown side / scale logical pixels square.
struct GlyphImage {
    int side = 0;
    int scale = 1;
    std::vector<std::uint32_t> argb;
};

// What a view reports of the player's doing.
class ViewEvents {
  public:
    // The player clicked the control (a button, an image, the face of a radio button). A front end reports
    // it whatever the control's state: the shared class ignores it while the control is disabled, and moves
    // the focus to a control that takes it.
    virtual void NativeClick() = 0;

  protected:
    ~ViewEvents() = default;
};

// The native object behind one control. When the control is made it sends its bounds, font, text,
// enabled and visible states; SetColor comes only from kinds that paint their colour, or once a colour is
// set, so until then a view draws its kind's own background. Every setter is called again at each change.
// The setters with a default body are sent only to the kinds named; another kind may leave them.
class View {
  public:
    virtual ~View() = default;

    // Places the view on the client area of `parent` (a view of a Panel or GroupBox kind, or a window's
    // Client()); nullptr takes it off every parent, where it is not shown.
    virtual void SetParent(View* parent) = 0;
    // The position in the parent's client area and the size, in logical pixels; width and height >= 0.
    virtual void SetBounds(int left, int top, int width, int height) = 0;
    // Shown while visible and on a parent that is shown.
    virtual void SetVisible(bool visible) = 0;
    // Disabled, a control is drawn greyed (a glyph button shows its second image) and takes no focus; its
    // clicks are still reported.
    virtual void SetEnabled(bool enabled) = 0;
    // The caption (buttons, radio buttons, panels, group boxes, labels; "&" marks an access key on buttons
    // and radio buttons, drawn underlined, "&&" is a plain "&") or the text (a memo's lines joined by "\n").
    // The shared class runs access keys; a front end only draws the mark.
    virtual void SetText(const String& text) = 0;
    // The font of the text and its colour.
    virtual void SetFont(const TFont& font) = 0;
    // What assistive technology reads for the control, a name and a description; empty leaves the
    // platform's default (a caption).
    virtual void SetAccessibleText(const String& name, const String& description) = 0;
    // Tells assistive technology of a change with the words to speak now. Nothing on screen changes.
    virtual void Announce(const String& words) = 0;
    // Gives the view the keyboard focus. The shared class decides where the focus goes (Tab, the arrows,
    // a window shown, a click); a front end moves it natively only as a mouse press does.
    virtual void SetFocus() = 0;

    // Panels and labels: the background colour.
    virtual void SetColor(TColor) {}
    // Radio buttons: the checked state the shared class decided.
    virtual void SetChecked(bool) {}
    // Buttons: the glyph's images, normal and disabled; nullptr for none.
    virtual void SetGlyph(const GlyphImage*, const GlyphImage*) {}
    // Push buttons: drawn pressed while the player holds Space on it (the shared class presses it as Space
    // is let go).
    virtual void SetDown(bool) {}
    // Images, panels and bevel controls: the surface shown from the top-left corner, kept alive by the
    // control; nullptr shows none.
    virtual void ShowSurface(const detail::Surface*) {}
    // Images, panels and bevel controls: the logical rectangle of the shown surface that changed; repaint it
    // soon (once per frame).
    virtual void SurfaceChanged(const TRect&) {}
};

// ---- Windows --------------------------------------------------------------------------------------------

// What a window reports of the player's doing.
class WindowEvents {
  public:
    // The close box, the system menu's close, or the platform's close key was used.
    virtual void NativeCloseRequested() = 0;
    // The player moved the window: the new outer position.
    virtual void NativeMoved(int left, int top) = 0;
    // The player resized a sizeable window: the new client size (without the menu bar).
    virtual void NativeResized(int clientWidth, int clientHeight) = 0;
    // A click on the client area itself, not on a control.
    virtual void NativeClick() = 0;
    // A key pressed while the window is active, Tab included, before the focused control (`focused`, a view
    // of the window, or nullptr for none and for the close box) sees it: its classic key code (VK_* in
    // Keys.h; '0'..'9', 'A'..'Z' as themselves) and modifiers. Returns true when the key was used up: the
    // focused control must not get it natively. A front end lets no key move the focus or press a button on
    // its own.
    virtual bool NativeKeyDown(Word key, TShiftStates shift, View* focused) = 0;
    // The key let go, as NativeKeyDown; a front end reports no key-up of the platform's auto-repeat.
    virtual bool NativeKeyUp(Word key, TShiftStates shift, View* focused) = 0;

  protected:
    ~WindowEvents() = default;
};

// The native object behind one form: a top-level window with a caption bar, an optional menu bar, and a
// client area that shows the form's surface below its controls.
class Window {
  public:
    virtual ~Window() = default;

    // The client area, as the parent of the window's controls.
    virtual View& Client() = 0;
    virtual void SetCaption(const String& caption) = 0;
    // What assistive technology reads for the window, a name and a description; empty leaves its caption.
    virtual void SetAccessibleText(const String& name, const String& description) = 0;
    // The window is a message box: assistive technology reads it out whole as it shows (an alert), and it
    // stands centred on the screen by its whole frame as the platform draws it, which may differ from the
    // layer's own metrics (the position given is then the layer's estimate).
    virtual void SetMessageBox(bool) {}
    // The border style and icons, which decide the decorations (NonClientMetrics in Forms.h gives their
    // sizes) and whether the player may resize the window or close it by its close box.
    virtual void SetBorder(TFormBorderStyle style, TBorderIcons icons) = 0;
    // The outer position and the client size in logical pixels, and the menu bar's height (0: no bar),
    // which stands between the caption and the client area.
    virtual void SetGeometry(int left, int top, int clientWidth, int clientHeight, int menuHeight) = 0;
    // The client area's colour where the surface does not reach.
    virtual void SetColor(TColor color) = 0;
    // The font the window's controls take unless they have their own.
    virtual void SetFont(const TFont&) {}
    // The menu bar's items, left to right; each may hold a submenu. Empty shows no bar.
    virtual void SetMenuBar(const std::vector<MenuItem*>& items) = 0;
    // The surface shown on the client area from its top-left corner, kept alive by the form.
    virtual void ShowSurface(const detail::Surface& surface) = 0;
    // The logical rectangle of the surface that changed; repaint it soon (once per frame).
    virtual void SurfaceChanged(const TRect& area) = 0;
    // Modal: while it is shown, no other window of the program takes input.
    virtual void SetModal(bool modal) = 0;
    // Shows the window in front, active; the shared class then puts the focus.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Brings a shown window to the front and activates it.
    virtual void Raise() = 0;
    // Returns once the window is hidden, handling the program's events meanwhile (the modal loop).
    virtual void WaitUntilHidden() = 0;
    // Paints what changed now, before the program goes on.
    virtual void PaintNow() = 0;
    // Gives the close box the keyboard focus, where the platform's close box takes it (a button of the
    // page's): the shared class makes it the last stop of the window's Tab cycle and runs Enter and Space on
    // it. False, without a change, where the close box takes no focus.
    virtual bool FocusCloseBox() { return false; }
};

// ---- Menus ----------------------------------------------------------------------------------------------

class MenuEvents {
  public:
    // The player chose the item (by mouse, access key or menu keys; shortcuts are the shared class's).
    virtual void NativeClick() = 0;

  protected:
    ~MenuEvents() = default;
};

// An item of a menu bar or of a submenu.
class MenuItem {
  public:
    virtual ~MenuItem() = default;
    // The caption: "&" marks the access key, "-" alone makes a separator.
    virtual void SetCaption(const String& caption) = 0;
    // The shortcut's text shown beside the caption ("Ctrl+N"; empty: none). The shared class runs it.
    virtual void SetShortCutText(const String& text) = 0;
    // Appends a child: the item then opens a submenu of its children.
    virtual void Add(MenuItem& child) = 0;
};

// ---- Timers ---------------------------------------------------------------------------------------------

class TimerEvents {
  public:
    virtual void NativeTick() = 0;

  protected:
    ~TimerEvents() = default;
};

// Ticks every interval while started, whether its window is shown or hidden, also while a modal window or
// a message box waits.
class Timer {
  public:
    virtual ~Timer() = default;
    // (Re)starts the ticks, the first after one interval.
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
};

// ---- The front end --------------------------------------------------------------------------------------

struct Size {
    int width = 0;
    int height = 0;
};

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // Before the first window, each time the layer starts: the classic look, the window icon, and the pixel
    // scale of the screen (detail::SetPixelScale).
    virtual void Start() = 0;

    // The factory of native objects. The events object outlives what is made for it.
    virtual std::unique_ptr<View> CreateView(ViewKind kind, ViewEvents& events) = 0;
    virtual std::unique_ptr<Window> CreateWindow(WindowEvents& events) = 0;
    virtual std::unique_ptr<MenuItem> CreateMenuItem(MenuEvents& events) = 0;
    virtual std::unique_ptr<Timer> CreateTimer(TimerEvents& events) = 0;

    // Handles events until Quit, the main window shown. A front end whose platform drives the program by
    // events (the browser) may return at once and keep handling them.
    virtual void Run() = 0;
    virtual void Quit() = 0;
    // Runs the task once the event loop gets to it, never from inside the event that asked for it.
    virtual void RunLater(std::function<void()> task) = 0;

    // The bytes of a picture built into the program, named like ":/splash.bmp"; false when there is none.
    virtual bool ReadResource(const String& name, std::vector<std::uint8_t>& into) = 0;
    // The whole of a file the program reads by its path, when it is a regular file of at most `limit` bytes.
    // The layer reads the file system; a front end whose files come another way (the browser's, from its
    // page) answers from there.
    enum class FileRead { Ok, CannotOpen, TooLarge };
    virtual FileRead ReadFile(const String& path, std::int64_t limit, std::vector<std::uint8_t>& into);
    // The folder the program's files are named in: the process's current directory.
    virtual String CurrentDir();
    // The screen's size in logical pixels.
    virtual Size ScreenSize() = 0;
    // The size of one line of text in the font, in logical pixels.
    virtual Size TextExtent(const TFont& font, const String& text) = 0;

    // Starts the help viewer on the file with the command, without waiting for it; a viewer already open
    // on the file comes to the front at the contents instead. False when no viewer could be started, as
    // on a front end that has none.
    virtual bool StartHelpViewer(const String&, int, int) { return false; }
    // Ends the help viewers the program started.
    virtual void EndHelpViewers() {}
    // The application's title, which labels the program's taskbar button where the platform gives the
    // program one button of its own; elsewhere the windows' captions label them, and nothing is done.
    virtual void SetApplicationTitle(const String&) {}
    // The picture of a message box's icon (the platform's information, warning, question or error icon),
    // 32 logical pixels square, 0xAARRGGBB; side 0 when the platform has none, so the box draws its own.
    virtual GlyphImage BoxIcon(TBoxKind) { return {}; }
    // The width a window's caption takes in its title bar, so that a message box is made wide enough to
    // show it whole; the platform's caption font, or else the windows' font in bold.
    virtual Size CaptionExtent(const String& caption) {
        TFont bold;
        bold.Style = TFontStyles{fsBold};
        return TextExtent(bold, caption);
    }
};

// The front end linked into the program; each front end defines it.
FrontEnd& Platform();

} // namespace vcl::native
