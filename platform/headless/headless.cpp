// The headless front end: keeps what it is told, takes the player's input from a test, keeps its own clock.
#include "Headless.h"

#include "stbdecoder.h"

#include <algorithm>
#include <deque>
#include <map>
#include <stdexcept>

namespace vcl::headless {

namespace {

std::vector<HeadlessWindow*> gStacking; // shown windows, the active one first
BoxState* gBox = nullptr;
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

bool TakesFocus(const HeadlessView& view) {
    using enum native::ViewKind;
    const native::ViewKind kind = view.State().kind;
    return (kind == BitBtn || kind == RadioButton || kind == Memo) && view.State().enabled && view.Shown();
}

// The tab stops of the window's tab order that take the focus now.
std::vector<HeadlessView*> TabStops(const HeadlessWindow& window) {
    std::vector<HeadlessView*> stops;
    for (native::View* v : window.State().tabOrder) {
        auto* view = static_cast<HeadlessView*>(v);
        if (view->State().tabStop && TakesFocus(*view)) stops.push_back(view);
    }
    return stops;
}

void MoveFocus(HeadlessWindow& window, int step) {
    const std::vector<HeadlessView*> stops = TabStops(window);
    if (stops.empty()) return;
    const auto at = std::find(stops.begin(), stops.end(), window.Focused());
    const int n = int(stops.size());
    const int from = at == stops.end() ? (step > 0 ? -1 : 0) : int(at - stops.begin());
    window.SetFocused(stops[std::size_t(((from + step) % n + n) % n)]);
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

// The shown, enabled views under the window's client area, parents first.
void Collect(native::View& parent, std::vector<HeadlessView*>& into);

std::map<const native::View*, std::vector<HeadlessView*>>& Children() {
    static std::map<const native::View*, std::vector<HeadlessView*>> children;
    return children;
}

void Collect(native::View& parent, std::vector<HeadlessView*>& into) {
    for (HeadlessView* child : Children()[&parent]) {
        into.push_back(child);
        Collect(*child, into);
    }
}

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

// What the window does with a key the form left: Tab, Enter and Space on a button, access keys.
void WindowKey(HeadlessWindow& window, Word key, TShiftStates shift) {
    HeadlessView* focused = window.Focused();
    if (key == VK_TAB && (shift.Empty() || shift == TShiftStates{ssShift})) {
        MoveFocus(window, shift.Empty() ? 1 : -1);
        return;
    }
    using enum native::ViewKind;
    if (focused && shift.Empty() && (key == VK_SPACE || (key == VK_RETURN && focused->State().kind == BitBtn)) &&
        (focused->State().kind == BitBtn || focused->State().kind == RadioButton)) {
        focused->Events()->NativeClick();
        return;
    }
    if (shift == TShiftStates{ssAlt}) {
        std::vector<HeadlessView*> all;
        Collect(window.Client(), all);
        for (HeadlessView* view : all)
            if ((view->State().kind == BitBtn || view->State().kind == RadioButton) && TakesFocus(*view) &&
                AccessKey(view->State().text) == key) {
                window.SetFocused(view);
                view->Events()->NativeClick();
                return;
            }
    }
}

int gBoxAnswer = -1;

// The box is answered: it goes at once, as a closed box does.
void Answer(int index) {
    gBoxAnswer = index;
    gBox = nullptr;
}

void BoxKey(Word key, TShiftStates shift) {
    BoxState& box = *gBox;
    const int n = int(box.buttons.size());
    const bool plain = shift.Empty();
    if (plain && (key == VK_RETURN || key == VK_SPACE)) Answer(box.focused);
    else if (plain && key == VK_ESCAPE) Answer(0);
    else if ((key == VK_TAB && plain) || (plain && (key == VK_RIGHT || key == VK_DOWN)))
        box.focused = (box.focused + 1) % n;
    else if ((key == VK_TAB && shift == TShiftStates{ssShift}) || (plain && (key == VK_LEFT || key == VK_UP)))
        box.focused = (box.focused + n - 1) % n;
    else if (plain || shift == TShiftStates{ssAlt})
        for (int i = 0; i < n; ++i)
            if (AccessKey(box.buttons[std::size_t(i)]) == key) {
                Answer(i);
                return;
            }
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
    bool DecodeBmp(const std::uint8_t* data, std::size_t size, native::DecodedPicture& into) override {
        return detail::DecodeBmpWithStb(data, size, into);
    }
    bool ReadResource(const String&, std::vector<std::uint8_t>&) override { return false; }
    int ShowBox(TBoxKind kind, const String& caption, const String& text,
                const std::vector<String>& buttons) override {
        BoxState box{kind, caption, text, buttons, 0};
        BoxState* outer = gBox;
        const int outerAnswer = gBoxAnswer;
        gBox = &box;
        gBoxAnswer = -1;
        try {
            WaitFor([] { return gBoxAnswer >= 0; }, "a message box");
        } catch (...) {
            gBox = outer;
            throw;
        }
        const int answer = gBoxAnswer;
        gBox = outer;
        gBoxAnswer = outerAnswer;
        return answer < 0 ? 0 : answer;
    }
    bool StartHelpViewer(const String&, int, int) override { return false; }
    void EndHelpViewers() override {}
    void PublishVersion(const TVersionInfo&) override {}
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
    const std::vector<HeadlessView*> stops = TabStops(*this);
    focused_ = stops.empty() ? nullptr : stops.front();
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
HeadlessView* FocusedView() { return gBox || !Active() ? nullptr : Active()->Focused(); }
const BoxState* Box() { return gBox; }
const std::vector<Announcement>& Announcements() { return gAnnouncements; }

bool TakesInput(const HeadlessWindow& window) {
    if (gBox || !window.State().shown) return false;
    const HeadlessWindow* modal = ModalWindow();
    return !modal || modal == &window;
}

void PressKey(Word key, TShiftStates shift) {
    if (gBox) {
        BoxKey(key, shift);
        return;
    }
    HeadlessWindow* window = Active();
    if (!window || !TakesInput(*window)) return;
    if (MenuKey(*window, key, shift)) return;
    if (window->Events().NativeKeyDown(key, shift, window->Focused())) return;
    WindowKey(*window, key, shift);
}

void Click(HeadlessView& view) {
    HeadlessWindow* window = view.Window();
    if (!window || !TakesInput(*window) || !view.Shown()) return;
    Activate(*window);
    window->SetOpenMenu(nullptr);
    if (TakesFocus(view)) window->SetFocused(&view);
    if (view.Events()) view.Events()->NativeClick();
}

void ClickClient(HeadlessWindow& window) {
    if (!TakesInput(window)) return;
    Activate(window);
    window.SetOpenMenu(nullptr);
    window.Events().NativeClick();
}

void ClickBoxButton(int index) {
    if (gBox && index >= 0 && std::size_t(index) < gBox->buttons.size()) Answer(index);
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
