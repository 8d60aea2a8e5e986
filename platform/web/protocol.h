// The messages between the program and the page's script, defined once. The build writes the page's
// protocol.js and the program's exports on the link line from this file (tools/site/protocol.py reads the
// lists below, and checks the program's calls of the desk and the page's calls of the program against them),
// and at start the page checks that the program it loaded was built from the same lists (Protocol()), that
// its desk has every method the program calls and that the program has every export the page calls.
#pragma once

// Each list is X(Name, number), but the runtime's methods; names are those of the page's script.

// The desk's methods the program calls (Module.desk.NAME, in bridge.cpp alone), each with the number of
// arguments it takes.
#define HC_DESK_CALLS(X)                                                                               \
    X(create, 2) X(destroy, 1) X(parent, 2) X(bounds, 5) X(property, 3) X(command, 3) X(blit, 9)        \
    X(fill, 7) X(glyph, 4) X(measure, 2) X(keyUsed, 1) X(hidden, 1) X(frame, 0) X(startTimer, 2)        \
    X(stopTimer, 1) X(later, 0) X(openHelp, 1) X(closeHelp, 0) X(screenSize, 0) X(started, 0)           \
    X(terminate, 0) X(testSeed, 0) X(denseScreen, 0) X(schedulePaint, 0) X(fileSize, 1) X(readFile, 2)

// The program's functions the page calls (module._NAME, or by ccall), each with the number of arguments it
// takes; the link exports these (and main, which the runtime calls) and nothing else.
#define HC_EXPORTS(X)                                                                                  \
    X(hc_dispatch, 5) X(hc_dispatch_now, 5) X(hc_paint, 0) X(hc_timer, 1) X(hc_run_later, 0)            \
    X(hc_shutdown, 0) X(hc_protocol, 0)

// The runtime's methods the page uses, by name alone.
#define HC_RUNTIME_METHODS(X) X(ccall) X(UTF8ToString)

// The kinds of element the page builds.
#define HC_ELEMENT_KINDS(X)                                                                            \
    X(Window, 1) X(Panel, 2) X(GroupBox, 3) X(Bevel, 4) X(Label, 5) X(Memo, 6) X(Image, 7)              \
    X(SpeedButton, 8) X(BitBtn, 9) X(Radio, 10) X(MenuItem, 11)

// The settings of an element: the page keeps the last value of each and shows it. Numbers or texts.
#define HC_PROPERTIES(X)                                                                               \
    X(Visible, 1) X(Enabled, 2) X(Text, 3) X(Font, 4) X(FontColor, 5) X(Decoration, 6) X(Background, 7) \
    X(Checked, 12)                                                                                     \
    X(AccessibleName, 14) X(AccessibleDescription, 15) X(Border, 16) X(CloseBox, 17) X(MenuHeight, 18)  \
    X(Modal, 20) X(ShortCut, 21) X(Alert, 22) X(Down, 23)

// What the program asks of an element once: nothing of it is kept.
#define HC_COMMANDS(X) X(Raise, 1) X(Announce, 2) X(Focus, 3) X(FocusCloseBox, 4)

// What the page reports of an element, with up to three numbers (a key pressed or let go: its code, the
// modifiers and the element with the focus).
#define HC_EVENTS(X) X(Click, 1) X(Close, 2) X(Moved, 3) X(Key, 4) X(KeyUp, 5)

// The classic key codes of key events, beside the digits and letters, which stand for themselves.
#define HC_KEY_CODES(X)                                                                                \
    X(Backspace, 0x08) X(Tab, 0x09) X(Enter, 0x0D) X(NumpadEnter, 0x0D) X(Escape, 0x1B) X(Space, 0x20) \
    X(ArrowLeft, 0x25) X(ArrowUp, 0x26) X(ArrowRight, 0x27) X(ArrowDown, 0x28) X(Delete, 0x2E)         \
    X(Numpad0, 0x60)

// The modifier bits sent with a key.
#define HC_MODIFIERS(X) X(Shift, 1) X(Ctrl, 2) X(Alt, 4)

// The border styles of windows, and the frame each has, in pixels.
#define HC_BORDERS(X) X(None, 0) X(Single, 1) X(Sizeable, 2) X(Dialog, 3)
#define HC_FRAMES(X) X(None, 0) X(Single, 3) X(Sizeable, 4) X(Dialog, 3)

// The window decorations' sizes, in pixels.
#define HC_METRICS(X) X(Caption, 19) X(MenuBar, 19)

namespace vcl::web {

#define HC_ENUMERATOR(name, number) name = number,
enum class Kind : int { HC_ELEMENT_KINDS(HC_ENUMERATOR) };
enum class Prop : int { HC_PROPERTIES(HC_ENUMERATOR) };
enum class Command : int { HC_COMMANDS(HC_ENUMERATOR) };
enum class Event : int { HC_EVENTS(HC_ENUMERATOR) };
enum class Modifier : int { HC_MODIFIERS(HC_ENUMERATOR) };
#undef HC_ENUMERATOR

// Every list as text, "List:Name=number,...;" (a name alone where it has no number) in the order above, as
// protocol.py writes it for the page.
const char* Protocol();

} // namespace vcl::web
