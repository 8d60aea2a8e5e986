// The program's side of the page: elements the page's script mirrors, the calls into it and the events it
// sends back. Every call into the page is declared here; page/desk.js documents each where it answers.
#pragma once

#include "Graphics.h"
#include "native.h"
#include "protocol.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

namespace vcl::web {

// The front end's objects by their ids, which it hands out in increasing order: a vector kept sorted by id,
// which a new object joins at its end. Its code is a fraction of a hash map's, which the program would
// otherwise compile at its start.
template <class T>
class IdMap {
  public:
    void Add(int id, T* item) { entries_.insert(Position(id), {id, item}); }
    void Remove(int id) {
        if (const auto it = Position(id); it != entries_.end() && it->first == id) entries_.erase(it);
    }
    T* Find(int id) const {
        const auto it = Position(id);
        return it != entries_.end() && it->first == id ? it->second : nullptr;
    }

  private:
    using Entries = std::vector<std::pair<int, T*>>;
    typename Entries::iterator Position(int id) { return Position(entries_, id); }
    typename Entries::const_iterator Position(int id) const { return Position(entries_, id); }
    template <class Vector>
    static auto Position(Vector& entries, int id) {
        return std::lower_bound(entries.begin(), entries.end(), id,
                                [](const auto& entry, int key) { return entry.first < key; });
    }
    Entries entries_;
};

// An element of the page, made when this is made and removed when it goes. It sends each setting once, and
// again only when it changes; the page keeps it, so nothing is ever read back.
class Element {
  public:
    explicit Element(Kind kind);
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    int Id() const { return id_; }
    // Places the element inside another (0: on none); menu items inside their menu or window.
    void SetParent(int parent);
    // The position inside the parent's client area and the size, in logical pixels.
    void SetBounds(int left, int top, int width, int height);
    void Set(Prop property, int value);
    void Set(Prop property, const String& value);
    // What the page shows without being told (a new element's defaults), so that it is not sent.
    void Assume(Prop property, int value) { shown_[std::size_t(property)] = value; }
    void Assume(Prop property, const String& value) { shown_[std::size_t(property)] = value; }
    void Do(Command command, const String& argument = {});

    // Handles an event of the page; a key's handler answers 1 when it used the key up.
    std::function<int(Event event, int a, int b, int c)> OnEvent;

  private:
    int id_;
    std::array<int, 4> bounds_{0, 0, 0, 0};
    std::array<std::variant<std::monostate, int, String>, 32> shown_;
};

// A surface shown on an element's canvas from its top-left corner. What changes is copied to the canvas at
// the next frame, and only while the element is on screen.
class Canvas {
  public:
    Canvas(Element& element, std::function<bool()> onScreen);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Show(const detail::Surface* surface);
    void Changed(const TRect& area);
    // Copies what changed now, when on screen.
    void Paint();
    // Every canvas on screen with changes is painted now.
    static void PaintAll();

  private:
    Element& element_;
    std::function<bool()> onScreen_;
    const detail::Surface* surface_ = nullptr;
    TRect dirty_{};
    // The canvas's size in device pixels, as last painted.
    int width_ = 0, height_ = 0;
};

// While one lives, the program must not wait: it runs a timer's tick, a task of its own, or an event that
// came while a handler waits in a modal loop.
class NoWaiting {
  public:
    NoWaiting();
    ~NoWaiting();
    NoWaiting(const NoWaiting&) = delete;
    NoWaiting& operator=(const NoWaiting&) = delete;
};

// A 16 x 16 glyph image of a button, index 0 normal and 1 disabled: side x side device pixels, R, G, B, A bytes.
void ShowGlyph(const Element& button, const std::uint32_t* rgba, int images, int side);
// The size of a text in a CSS font, in pixels.
std::pair<int, int> MeasureText(const String& cssFont, const String& text);
// A file the page loaded for the program, by its name in the site, when it holds at most `limit` bytes.
native::FrontEnd::FileRead ReadPageFile(const String& name, std::int64_t limit, std::vector<std::uint8_t>& into);
// Returns once the window with this id is hidden; the page goes on handling events meanwhile.
void WaitUntilHidden(int window);
// Returns after the page has drawn a frame.
void WaitForFrame();

int StartTimer(int id, int interval);
void StopTimer(int handle);
// Asks the page to call back hc_run_later once its event loop gets to it.
void ScheduleLater();
bool OpenHelp(const String& file);
void CloseHelp();
std::pair<int, int> ScreenSize();
// The main window shows: the page's events drive the program from now on.
void Started();
// The program asks to end once the handler running now returns.
void Terminate();
// A seed the page was opened with for a replayable game; negative when there is none.
double TestSeed();
// Whether the page's desk shows at a density above 1 on its screen: devicePixelRatio times the scale the desk
// is fitted to the screen at (page/fit.js).
bool DenseScreen();

} // namespace vcl::web
