// The page's side of the browser front end: elements mirrored by the page's script, the events it sends
// back, and the retained surfaces it shows on canvases.
#pragma once

#include "Graphics.h"
#include "NativeTypes.h"

#include <functional>

namespace vcl::web {

// What the page builds for an element; the numbers are shared with desk.js.
enum class Kind : int {
    Window = 1,
    Panel = 2,
    GroupBox = 3,
    Bevel = 4,
    Label = 5,
    Memo = 6,
    Image = 7,
    SpeedButton = 8,
    BitBtn = 9,
    Radio = 10,
    MenuItem = 11,
};

// What the page reports about an element; shared with desk.js.
enum class Event : int {
    Click = 1,
    Close = 2,
    Moved = 3,
    Checked = 4,
    // A key pressed in a window: its classic key code and the modifiers (1 Shift, 2 Ctrl, 4 Alt).
    Key = 5,
};

// An element of the page. It keeps its own geometry and state, so reading a property never asks the page.
class Element {
public:
    explicit Element(Kind kind);
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    int Id() const { return id_; }
    Kind GetKind() const { return kind_; }

    void SetParent(Element* parent);
    Element* Parent() const { return parent_; }
    void Move(int x, int y);
    void Resize(int width, int height);
    int X() const { return x_; }
    int Y() const { return y_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetVisible(bool visible);
    bool Visible() const { return visible_; }
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    void SetText(const String& text);
    // The checked state of a radio button.
    void SetChecked(bool checked);
    bool Checked() const { return checked_; }
    // A setting of this kind of element, by name, as desk.js reads it.
    void Set(const char* property, const String& value);
    void Set(const char* property, int value);

    // Shows the surface on the element's canvas from its top-left corner; nullptr shows none.
    void ShowSurface(const detail::Surface* surface);
    // Repaints that part of the surface at the next frame.
    void Invalidate(const TRect& r);
    // Paints what was invalidated, now.
    void Paint();

    // Handles an event of the page; for a key, returns the key code left after the handler (0: used up).
    std::function<int(Event, int, int)> OnEvent;

private:
    int id_;
    Kind kind_;
    Element* parent_ = nullptr;
    int x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    bool checked_ = false;
    const detail::Surface* surface_ = nullptr;
    TRect dirty_{};
};

// The CSS font of a layer font, and the size of a text set in it, in pixels.
String CssFont(const TFont& font);
std::pair<int, int> MeasureText(const TFont& font, const String& text);

// Hands a 16 x 16 glyph image (index 0 normal, 1 disabled) of the bitmap to a button element.
void ShowGlyph(Element& button, TBitmap& glyph);

// Hands words to the page's live region, for a screen reader to speak.
void Announce(const String& text);

// Lets the page paint a frame and handle its events, then comes back: the way a handler waits.
void Yield(int milliseconds);

} // namespace vcl::web
