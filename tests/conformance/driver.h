// What the conformance suite needs of a front end besides the layer itself: the player's input as that
// platform reports it, and what the platform shows, read back from the platform's own objects (widgets,
// window handles, page elements), never from the layer's classes. Each front end's test defines one.
#pragma once

#include "Forms.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace conformance {

using vcl::String;

// One button of a message box as shown: its caption and its rectangle in the box's client area.
struct ShownButton {
    String caption;
    vcl::TRect bounds;
};

// The message box shown now.
struct ShownBox {
    String caption;
    String text;
    std::vector<ShownButton> buttons;
    int focused = -1; // the button with the keyboard focus
};

class Driver {
  public:
    virtual ~Driver() = default;

    // Handles what the front end has queued (input, paints, the program's own tasks) until it is idle.
    virtual void Settle() = 0;

    // A key pressed and released in the active window or box, with the modifiers held.
    virtual void PressKey(vcl::Word key, vcl::TShiftStates shift) = 0;
    // A click of the left button in the middle of the control.
    virtual void ClickControl(const vcl::TControl& control) = 0;
    // A click of the left button at (x, y) of the form's client area, where no control is.
    virtual void ClickWindow(const vcl::TForm& form, int x, int y) = 0;
    // A click on the shown box's button.
    virtual void ClickBoxButton(int index) = 0;

    // Whether the control has the keyboard focus.
    virtual bool HasFocus(const vcl::TControl& control) = 0;
    // Whether the platform's close box of a window takes the focus, as the last stop of Tab (the page's does;
    // the desktops' never do, where Alt+F4 and the system menu close a window).
    virtual bool CloseBoxTakesFocus() { return false; }
    // Whether the form's close box has the keyboard focus.
    virtual bool CloseBoxHasFocus(const vcl::TForm&) { return false; }
    // Whether the form's window is the active one (in front, taking the keys).
    virtual bool IsActive(const vcl::TForm& form) = 0;
    // Whether the form's window takes the player's input now (not while another window or a box is modal).
    virtual bool TakesInput(const vcl::TForm& form) = 0;
    // The message box shown now, if any.
    virtual std::optional<ShownBox> Box() = 0;

    // The colour the platform shows at device pixel (x, y) of the control (its top-left corner is (0, 0)),
    // 0xRRGGBB, read back from what presents it (a grab of its widget, its window's device context, the
    // page's canvas; the headless front end: the surface it was told to show); none where nothing is shown.
    virtual std::optional<std::uint32_t> PixelAt(const vcl::TControl& control, int x, int y) = 0;

    // What assistive technology reads for the control or the window.
    virtual String AccessibleName(const vcl::TControl& control) = 0;
    virtual String AccessibleDescription(const vcl::TControl& control) = 0;
    // The words last announced in the form's window (empty: none).
    virtual String LastAnnouncement(const vcl::TForm& form) = 0;
};

// The driver of the front end the suite is linked with.
Driver& TheDriver();

} // namespace conformance
