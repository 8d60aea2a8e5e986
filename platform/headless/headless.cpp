// The headless front end: keeps what it is told, takes the player's input from a test, keeps its own clock.
#include "Headless.h"

#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>

namespace vcl::headless {

namespace {

std::vector<HeadlessWindow*> gStacking; // shown windows, the active one first
std::vector<Announcement> gAnnouncements;

// ---- The clock and the queue ----------------------------------------------------------------------------

class HeadlessTimer;

struct Clock {
    long long now = 0;
    std::deque<std::function<void()>> later;
    std::vector<HeadlessTimer*> timers;
    bool quit = false;
} gClock;

class HeadlessTimer : public native::Timer {
  public:
    explicit HeadlessTimer(native::TimerEvents& events) : events_(events) { gClock.timers.push_back(this); }
    ~HeadlessTimer() override { std::erase(gClock.timers, this); }
    void Start(int intervalMs) override {
        interval_ = std::max(intervalMs, 1);
        due_ = gClock.now + interval_;
        running_ = true;
    }
    void Stop() override { running_ = false; }
    bool Running() const { return running_; }
    long long Due() const { return due_; }
    void Tick() {
        due_ += interval_;
        events_.NativeTick();
    }

  private:
    native::TimerEvents& events_;
    int interval_ = 1;
    long long due_ = 0;
    bool running_ = false;
};

// Runs one queued task; false when none was queued.
bool RunOne() {
    if (gClock.later.empty()) return false;
    auto task = std::move(gClock.later.front());
    gClock.later.pop_front();
    task();
    return true;
}

// The running timer due first, or none.
HeadlessTimer* NextTimer() {
    HeadlessTimer* next = nullptr;
    for (HeadlessTimer* t : gClock.timers)
        if (t->Running() && (!next || t->Due() < next->Due())) next = t;
    return next;
}

// Handles events until `done`: queued tasks first, then the clock moves to the next timer. A wait that
// nothing can end is a fault of the test or the program, reported instead of hanging.
void WaitFor(const std::function<bool()>& done, const char* what) {
    while (!done() && !gClock.quit) {
        if (RunOne()) continue;
        HeadlessTimer* timer = NextTimer();
        if (!timer) throw std::logic_error(std::string("headless: ") + what + " with nothing left that could end it");
        gClock.now = timer->Due();
        timer->Tick();
    }
}

// ---- Input --------------------------------------------------------------------------------------------

// The window whose modal wait blocks the others, or none.
HeadlessWindow* ModalWindow() {
    for (HeadlessWindow* w : gStacking)
        if (w->State().modal) return w;
    return nullptr;
}

HeadlessWindow* Active() { return gStacking.empty() ? nullptr : gStacking.front(); }

void Activate(HeadlessWindow& window) {
    std::erase(gStacking, &window);
    gStacking.insert(gStacking.begin(), &window);
}

// The access key of a caption ("&Y" gives 'Y', "&&" none), upper case; 0 for none.
Word AccessKey(const String& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == '&') {
            if (caption[i + 1] == '&') {
                ++i;
                continue;
            }
            const char c = caption[i + 1];
            return Word(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
    return 0;
}

std::map<const native::View*, std::vector<HeadlessView*>>& Children() {
    static std::map<const native::View*, std::vector<HeadlessView*>> children;
    return children;
}

// A menu bar's keys, as a platform's menus take them: Alt with an item's access key opens its submenu or
// chooses it; in an open submenu a child's access key does the same, Escape closes it, any other key
// closes it too.
bool MenuKey(HeadlessWindow& window, Word key, TShiftStates shift) {
    if (HeadlessMenuItem* open = window.OpenMenu()) {
        window.SetOpenMenu(nullptr);
        if (key == VK_ESCAPE) return true;
        for (HeadlessMenuItem* child : open->Children())
            if (AccessKey(child->Caption()) == key) {
                if (child->Children().empty()) child->Events().NativeClick();
                else window.SetOpenMenu(child);
                return true;
            }
        return true;
    }
    if (shift != TShiftStates{ssAlt}) return false;
    for (HeadlessMenuItem* item : window.State().menuBar)
        if (AccessKey(item->Caption()) == key) {
            if (item->Children().empty()) item->Events().NativeClick();
            else window.SetOpenMenu(item);
            return true;
        }
    return false;
}

// ---- The front end ------------------------------------------------------------------------------------

class HeadlessFrontEnd : public native::FrontEnd {
  public:
    void Start() override { gClock.quit = false; }
    std::unique_ptr<native::View> CreateView(native::ViewKind kind, native::ViewEvents& events) override {
        return std::make_unique<HeadlessView>(kind, &events);
    }
    std::unique_ptr<native::Window> CreateWindow(native::WindowEvents& events) override {
        return std::make_unique<HeadlessWindow>(events);
    }
    std::unique_ptr<native::MenuItem> CreateMenuItem(native::MenuEvents& events) override {
        return std::make_unique<HeadlessMenuItem>(events);
    }
    std::unique_ptr<native::Timer> CreateTimer(native::TimerEvents& events) override {
        return std::make_unique<HeadlessTimer>(events);
    }
    // Handles what is queued and what the timers bring until the program quits or nothing is left.
    void Run() override {
        try {
            WaitFor([] { return false; }, "the event loop");
        } catch (const std::logic_error&) {
        }
    }
    void Quit() override { gClock.quit = true; }
    void RunLater(std::function<void()> task) override { gClock.later.push_back(std::move(task)); }
    bool ReadResource(const String&, std::vector<std::uint8_t>&) override { return false; }
    native::Size ScreenSize() override { return {1024, 768}; }
    // Every character half as wide as the font is high, a wide one (outside ASCII) as wide as high.
    native::Size TextExtent(const TFont& font, const String& text) override {
        const int h = font.Height;
        const int size = h < 0 ? -h : h == 0 ? -kDefaultFontHeight : h;
        int width = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c < 0x80) width += size / 2;
            else if (c >= 0xC0) width += size;
        }
        return {width, size + size / 4};
    }
};

} // namespace

// ---- Views and windows ----------------------------------------------------------------------------------

HeadlessView::HeadlessView(native::ViewKind kind, native::ViewEvents* events, HeadlessWindow* window)
    : events_(events), window_(window) {
    state_.kind = kind;
    state_.visible = window != nullptr;
    state_.enabled = true;
}

HeadlessView::~HeadlessView() {
    SetParent(nullptr);
    Children().erase(this);
    for (HeadlessWindow* w : gStacking)
        if (w->Focused() == this) w->SetFocused(nullptr);
}

void HeadlessView::SetParent(View* parent) {
    if (state_.parent) std::erase(Children()[state_.parent], this);
    state_.parent = parent;
    if (parent) Children()[parent].push_back(this);
}

void HeadlessView::SetBounds(int left, int top, int width, int height) {
    state_.bounds = TRect{left, top, left + width, top + height};
}

HeadlessWindow* HeadlessView::Window() const {
    const HeadlessView* v = this;
    while (v && !v->window_) v = static_cast<const HeadlessView*>(v->state_.parent);
    return v ? v->window_ : nullptr;
}

bool HeadlessView::Shown() const {
    if (window_) return window_->State().shown;
    return state_.visible && state_.parent && static_cast<const HeadlessView*>(state_.parent)->Shown();
}

TRect HeadlessView::ClientRect() const {
    if (window_) return TRect{0, 0, window_->State().clientWidth, window_->State().clientHeight};
    TRect r = state_.bounds;
    for (auto* p = static_cast<const HeadlessView*>(state_.parent); p && !p->window_;
         p = static_cast<const HeadlessView*>(p->state_.parent)) {
        r.Left += p->state_.bounds.Left, r.Right += p->state_.bounds.Left;
        r.Top += p->state_.bounds.Top, r.Bottom += p->state_.bounds.Top;
    }
    return r;
}

void HeadlessView::Announce(const String& words) {
    state_.announcements.push_back(words);
    gAnnouncements.push_back({Window(), words});
}

void HeadlessView::SetFocus() {
    if (HeadlessWindow* w = Window()) w->SetFocused(this);
}

HeadlessWindow::HeadlessWindow(native::WindowEvents& events)
    : events_(events), client_(native::ViewKind::Panel, nullptr, this) {}

HeadlessWindow::~HeadlessWindow() {
    std::erase(gStacking, this);
}

void HeadlessWindow::SetBorder(TFormBorderStyle style, TBorderIcons icons) {
    state_.border = style;
    state_.icons = icons;
}

void HeadlessWindow::SetGeometry(int left, int top, int clientWidth, int clientHeight, int menuHeight) {
    state_.left = left, state_.top = top;
    state_.clientWidth = clientWidth, state_.clientHeight = clientHeight, state_.menuHeight = menuHeight;
}

void HeadlessWindow::SetMenuBar(const std::vector<native::MenuItem*>& items) {
    state_.menuBar.clear();
    for (native::MenuItem* item : items)
        state_.menuBar.push_back(static_cast<HeadlessMenuItem*>(item));
}

void HeadlessWindow::Show() {
    state_.shown = true;
    Activate(*this);
}

void HeadlessWindow::Hide() {
    state_.shown = false;
    openMenu_ = nullptr;
    std::erase(gStacking, this);
}

void HeadlessWindow::Raise() {
    if (state_.shown) Activate(*this);
}

void HeadlessWindow::WaitUntilHidden() {
    WaitFor([this] { return !state_.shown; }, "a modal window");
}

// ---- What a test reads and does -----------------------------------------------------------------------

HeadlessWindow* WindowOf(const TForm& form) { return static_cast<HeadlessWindow*>(form.NativeWindow()); }
HeadlessView* ViewOf(const TControl& control) { return static_cast<HeadlessView*>(control.NativeView()); }
const std::vector<HeadlessWindow*>& Stacking() { return gStacking; }
HeadlessView* FocusedView() { return Active() ? Active()->Focused() : nullptr; }
const std::vector<HeadlessView*>& ChildrenOf(const native::View& parent) { return Children()[&parent]; }
const std::vector<Announcement>& Announcements() { return gAnnouncements; }

bool TakesInput(const HeadlessWindow& window) {
    if (!window.State().shown) return false;
    const HeadlessWindow* modal = ModalWindow();
    return !modal || modal == &window;
}

void PressKey(Word key, TShiftStates shift) {
    HeadlessWindow* window = Active();
    if (!window || !TakesInput(*window)) return;
    if (window->OpenMenu()) {
        MenuKey(*window, key, shift);
        return;
    }
    if (!window->Events().NativeKeyDown(key, shift, window->Focused())) MenuKey(*window, key, shift);
    // The key is let go in the window that is active then, which the key may have changed.
    window = Active();
    if (window && TakesInput(*window) && !window->OpenMenu())
        window->Events().NativeKeyUp(key, shift, window->Focused());
}

void Click(HeadlessView& view) {
    HeadlessWindow* window = view.Window();
    if (!window || !TakesInput(*window) || !view.Shown()) return;
    Activate(*window);
    window->SetOpenMenu(nullptr);
    if (view.Events()) view.Events()->NativeClick();
}

void ClickClient(HeadlessWindow& window) {
    if (!TakesInput(window)) return;
    Activate(window);
    window.SetOpenMenu(nullptr);
    window.Events().NativeClick();
}

void CloseBox(HeadlessWindow& window) {
    if (TakesInput(window)) window.Events().NativeCloseRequested();
}

void Settle() {
    while (RunOne()) {
    }
}

void AdvanceTime(int ms) {
    const long long until = gClock.now + ms;
    for (HeadlessTimer* t = NextTimer(); t && t->Due() <= until; t = NextTimer()) {
        gClock.now = t->Due();
        t->Tick();
        Settle();
    }
    gClock.now = until;
}

} // namespace vcl::headless

namespace vcl::native {

FrontEnd& Platform() {
    static headless::HeadlessFrontEnd frontEnd;
    return frontEnd;
}

} // namespace vcl::native
