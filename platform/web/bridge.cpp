// The calls into the page's script and the exports it calls back; the only file that speaks to the page.
#include "bridge.h"

#include "Dialogs.h"
#include "Forms.h"
#include "Keys.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vcl::web {

// The lists of protocol.h agree with the layer's own numbers.
static_assert(int(VK_BACK) == 0x08 && int(VK_TAB) == 0x09 && int(VK_RETURN) == 0x0D &&
              int(VK_ESCAPE) == 0x1B && int(VK_SPACE) == 0x20 && int(VK_LEFT) == 0x25 && int(VK_UP) == 0x26 &&
              int(VK_RIGHT) == 0x27 && int(VK_DOWN) == 0x28 && int(VK_DELETE) == 0x2E &&
              int(VK_NUMPAD0) == 0x60);
#define HC_CHECK_METRIC(name, number) static_assert(NonClientMetrics::k##name == number);
HC_METRICS(HC_CHECK_METRIC)
#undef HC_CHECK_METRIC
#define HC_CHECK_FRAME(name, number)                                                                         \
    static_assert(NonClientMetrics::Frame(TFormBorderStyle::bs##name) == number);
HC_FRAMES(HC_CHECK_FRAME)
#undef HC_CHECK_FRAME
#define HC_CHECK_BORDER(name, number) static_assert(int(TFormBorderStyle::bs##name) == number);
HC_BORDERS(HC_CHECK_BORDER)
#undef HC_CHECK_BORDER

// clang-format off
const char* Protocol() {
#define HC_TEXT(name, number) #name "=" #number ","
#define HC_NAME(name) #name ","
#define HC_LIST(name) #name ":" HC_##name(HC_TEXT) ";"
#define HC_NAMES(name) #name ":" HC_##name(HC_NAME) ";"
    return HC_LIST(DESK_CALLS) HC_LIST(EXPORTS) HC_NAMES(RUNTIME_METHODS) HC_LIST(ELEMENT_KINDS)
        HC_LIST(PROPERTIES) HC_LIST(COMMANDS) HC_LIST(EVENTS) HC_LIST(KEY_CODES) HC_LIST(MODIFIERS) HC_LIST(BORDERS)
        HC_LIST(FRAMES) HC_LIST(METRICS);
#undef HC_NAMES
#undef HC_LIST
#undef HC_NAME
#undef HC_TEXT
}
// clang-format on

namespace {

// clang-format off
EM_JS(void, js_create, (int id, int kind), { Module.desk.create(id, kind); });
EM_JS(void, js_destroy, (int id), { Module.desk.destroy(id); });
EM_JS(void, js_parent, (int id, int parent), { Module.desk.parent(id, parent); });
EM_JS(void, js_bounds, (int id, int x, int y, int w, int h), { Module.desk.bounds(id, x, y, w, h); });
EM_JS(void, js_number, (int id, int property, int value), { Module.desk.property(id, property, value); });
EM_JS(void, js_text, (int id, int property, const char* value),
      { Module.desk.property(id, property, UTF8ToString(value)); });
EM_JS(void, js_command, (int id, int command, const char* argument),
      { Module.desk.command(id, command, UTF8ToString(argument)); });
EM_JS(void, js_blit, (int id, const void* rgba, int width, int height, int x, int y, int w, int h, int scale),
      { Module.desk.blit(id, rgba, width, height, x, y, w, h, scale); });
EM_JS(void, js_fill, (int id, int rgb, int width, int height, const int* rects, int count, int scale),
      { Module.desk.fill(id, rgb, width, height, rects, count, scale); });
EM_JS(void, js_glyph, (int id, const void* rgba, int images, int side),
      { Module.desk.glyph(id, rgba, images, side); });
EM_JS(void, js_measure, (const char* font, const char* text, int* size), {
    const m = Module.desk.measure(UTF8ToString(font), UTF8ToString(text));
    HEAP32[size >> 2] = m[0];
    HEAP32[(size >> 2) + 1] = m[1];
});
EM_JS(double, js_file_size, (const char* name), { return Module.desk.fileSize(UTF8ToString(name)); });
EM_JS(void, js_read_file, (const char* name, void* into), { Module.desk.readFile(UTF8ToString(name), into); });
EM_JS(void, js_key_used, (int used), { Module.desk.keyUsed(!!used); });
EM_ASYNC_JS(void, js_wait_hidden, (int id), { await Module.desk.hidden(id); });
EM_ASYNC_JS(void, js_wait_frame, (), { await Module.desk.frame(); });
EM_JS(int, js_start_timer, (int id, int interval), { return Module.desk.startTimer(id, interval); });
EM_JS(void, js_stop_timer, (int handle), { Module.desk.stopTimer(handle); });
EM_JS(void, js_later, (), { Module.desk.later(); });
EM_JS(int, js_open_help, (const char* file), { return Module.desk.openHelp(UTF8ToString(file)) ? 1 : 0; });
EM_JS(void, js_close_help, (), { Module.desk.closeHelp(); });
EM_JS(void, js_screen_size, (int* size), {
    const s = Module.desk.screenSize();
    HEAP32[size >> 2] = s[0];
    HEAP32[(size >> 2) + 1] = s[1];
});
EM_JS(void, js_started, (), { Module.desk.started(); });
EM_JS(void, js_terminate, (), { Module.desk.terminate(); });
EM_JS(double, js_test_seed, (), { return Module.desk.testSeed(); });
EM_JS(int, js_dense_screen, (), { return Module.desk.denseScreen() ? 1 : 0; });
// clang-format on

IdMap<Element>& Elements() {
    static IdMap<Element> elements;
    return elements;
}

std::vector<Canvas*>& Canvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

int gNextId = 1;
// Inside a call of the page that must not wait (a timer's tick, an event that came while a handler waits).
int gNoWaiting = 0;
bool gPaintScheduled = false;

EM_JS(void, js_schedule_paint, (), { Module.desk.schedulePaint(); });

void MustNotWait(const char* what) {
    if (gNoWaiting == 0) return;
    std::fputs(what, stderr);
    std::fputs(" was asked for where the program must not wait\n", stderr);
    std::abort();
}

} // namespace

// ---- Elements -------------------------------------------------------------------------------------------

Element::Element(Kind kind) : id_(gNextId++) {
    Elements().Add(id_, this);
    js_create(id_, int(kind));
}

Element::~Element() {
    Elements().Remove(id_);
    js_destroy(id_);
}

void Element::SetParent(int parent) { js_parent(id_, parent); }

void Element::SetBounds(int left, int top, int width, int height) {
    if (bounds_ == std::array<int, 4>{left, top, width, height}) return;
    bounds_ = {left, top, width, height};
    js_bounds(id_, left, top, width, height);
}

void Element::Set(Prop property, int value) {
    auto& shown = shown_[std::size_t(property)];
    if (const int* was = std::get_if<int>(&shown); was && *was == value) return;
    shown = value;
    js_number(id_, int(property), value);
}

void Element::Set(Prop property, const String& value) {
    auto& shown = shown_[std::size_t(property)];
    if (const String* was = std::get_if<String>(&shown); was && *was == value) return;
    shown = value;
    js_text(id_, int(property), value.c_str());
}

void Element::Do(Command command, const String& argument) { js_command(id_, int(command), argument.c_str()); }

// ---- Canvases -------------------------------------------------------------------------------------------

Canvas::Canvas(Element& element, std::function<bool()> onScreen)
    : element_(element), onScreen_(std::move(onScreen)) {
    Canvases().push_back(this);
}

Canvas::~Canvas() {
    std::erase(Canvases(), this);
}

void Canvas::Show(const detail::Surface* surface) {
    surface_ = surface;
    dirty_ = {};
    if (surface_) Changed(TRect{0, 0, surface_->Width(), surface_->Height()});
}

void Canvas::Changed(const TRect& r) {
    if (!surface_ || r.Width() <= 0 || r.Height() <= 0) return;
    dirty_ = dirty_.Width() <= 0 ? r
                                 : TRect{std::min(dirty_.Left, r.Left), std::min(dirty_.Top, r.Top),
                                         std::max(dirty_.Right, r.Right), std::max(dirty_.Bottom, r.Bottom)};
    if (!gPaintScheduled) {
        gPaintScheduled = true;
        js_schedule_paint();
    }
}

namespace {

// The part's pixels other than `fill` as rectangles of one colour, five ints each (x, y, width, height in
// the surface's device pixels, 0xRRGGBB): the runs of each row, a run that continues one of the row above
// (the same columns and colour) making that rectangle taller.
void AddRuns(const detail::Surface::BandPart& part, int scale, raster::Pixel fill, std::vector<int>& rects) {
    struct Rect {
        int x0, x1, y0, y1;
        raster::Pixel colour;
    };
    const raster::PixelView& p = part.pixels;
    const int left = part.area.Left * scale, top = part.area.Top * scale;
    const auto emit = [&](const Rect& r) {
        rects.insert(rects.end(), {left + r.x0, top + r.y0, r.x1 - r.x0, r.y1 - r.y0, int(r.colour & 0xFFFFFFu)});
    };
    std::vector<Rect> open, next;
    for (int y = 0; y < p.height; ++y) {
        next.clear();
        for (int x = 0; x < p.width;) {
            const raster::Pixel c = p.at(x, y) | 0xFF000000u;
            int end = x + 1;
            while (end < p.width && (p.at(end, y) | 0xFF000000u) == c) ++end;
            if (c != (fill | 0xFF000000u)) {
                const auto above = std::find_if(open.begin(), open.end(), [&](const Rect& r) {
                    return r.x0 == x && r.x1 == end && r.colour == c && r.y1 == y;
                });
                if (above != open.end()) {
                    next.push_back({x, end, above->y0, y + 1, c});
                    open.erase(above);
                } else {
                    next.push_back({x, end, y, y + 1, c});
                }
            }
            x = end;
        }
        for (const Rect& r : open) emit(r);
        std::swap(open, next);
    }
    for (const Rect& r : open) emit(r);
}

// The surface's 0xFFRRGGBB words become the canvas's R, G, B, A bytes here, where it costs least.
const std::vector<std::uint32_t>& Rgba(const raster::Pixel* bits, int width, int height, int stride) {
    static std::vector<std::uint32_t> rgba;
    rgba.resize(std::size_t(width) * std::size_t(height));
    std::uint32_t* out = rgba.data();
    for (int y = 0; y < height; ++y) {
        const raster::Pixel* in = bits + std::ptrdiff_t(y) * stride;
        for (int x = 0; x < width; ++x) {
            const raster::Pixel p = in[x];
            *out++ = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
        }
    }
    return rgba;
}

} // namespace

void Canvas::Paint() {
    if (!surface_ || dirty_.Width() <= 0 || !onScreen_()) return;
    // The canvas holds the surface's device pixels and shows them at its logical size; a canvas of another
    // size is made anew, and painted whole.
    const int s = surface_->Scale(), width = surface_->Width() * s, height = surface_->Height() * s;
    TRect r = dirty_;
    dirty_ = {};
    // A surface of one colour but for a band along its sides (a panel's face) is the background of a canvas
    // that holds no pixels: the colour, and the band as rectangles of one colour over it. Its other pixels
    // are never made, and no canvas draws (each that does costs the page's start time).
    if (!surface_->HoldsPixels()) {
        width_ = height_ = 0;
        const TColor fill = surface_->UniformColour();
        std::vector<int> rects;
        for (const detail::Surface::BandPart& part : surface_->Band())
            AddRuns(part, s, raster::ToPixel(fill), rects);
        js_fill(element_.Id(), int(fill.rgb), surface_->Width(), surface_->Height(), rects.data(),
                int(rects.size() / 5), s);
        return;
    }
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        r = TRect{0, 0, surface_->Width(), surface_->Height()};
    }
    const TRect c{std::max(r.Left, 0) * s, std::max(r.Top, 0) * s, std::min(r.Right, surface_->Width()) * s,
                  std::min(r.Bottom, surface_->Height()) * s};
    if (c.Width() <= 0 || c.Height() <= 0) return;
    const std::vector<std::uint32_t>& rgba = Rgba(surface_->Bits() + std::ptrdiff_t(c.Top) * width + c.Left, c.Width(),
                                                  c.Height(), width);
    js_blit(element_.Id(), rgba.data(), width, height, c.Left, c.Top, c.Width(), c.Height(), s);
}

void Canvas::PaintAll() {
    gPaintScheduled = false;
    for (Canvas* canvas : std::vector<Canvas*>(Canvases()))
        canvas->Paint();
}

// ---- Calls into the page --------------------------------------------------------------------------------

void ShowGlyph(const Element& button, const std::uint32_t* rgba, int images, int side) {
    js_glyph(button.Id(), rgba, images, side);
}

std::pair<int, int> MeasureText(const String& cssFont, const String& text) {
    int size[2] = {0, 0};
    js_measure(cssFont.c_str(), text.c_str(), size);
    return {size[0], size[1]};
}

native::FrontEnd::FileRead ReadPageFile(const String& name, std::int64_t limit, std::vector<std::uint8_t>& into) {
    using enum native::FrontEnd::FileRead;
    const double size = js_file_size(name.c_str());
    if (size < 0) return CannotOpen;
    if (size > double(limit)) return TooLarge;
    into.resize(std::size_t(size));
    if (!into.empty()) js_read_file(name.c_str(), into.data());
    return Ok;
}

void WaitUntilHidden(int window) {
    MustNotWait("A modal wait");
    js_wait_hidden(window);
}

void WaitForFrame() {
    MustNotWait("A frame");
    js_wait_frame();
}

int StartTimer(int id, int interval) {
    return js_start_timer(id, interval);
}
void StopTimer(int handle) {
    if (handle) js_stop_timer(handle);
}
void ScheduleLater() {
    js_later();
}
bool OpenHelp(const String& file) {
    return js_open_help(file.c_str()) != 0;
}
void CloseHelp() {
    js_close_help();
}

std::pair<int, int> ScreenSize() {
    int size[2] = {0, 0};
    js_screen_size(size);
    return {size[0], size[1]};
}

void Started() {
    js_started();
}
void Terminate() {
    js_terminate();
}
double TestSeed() {
    return js_test_seed();
}
bool DenseScreen() {
    return js_dense_screen() != 0;
}

namespace {

int Dispatch(int id, int event, int a, int b, int c) {
    Element* const element = Elements().Find(id);
    if (!element || !element->OnEvent) return 0;
    const int result = element->OnEvent(Event(event), a, b, c);
    if (Event(event) == Event::Key || Event(event) == Event::KeyUp) js_key_used(result);
    return result;
}

} // namespace

NoWaiting::NoWaiting() {
    ++gNoWaiting;
}
NoWaiting::~NoWaiting() {
    --gNoWaiting;
}

} // namespace vcl::web

// The exports the page calls, as protocol.h lists them (HC_EXPORTS), which the link exports.
extern "C" {

// An event of the page for one element. The page calls it with ccall's async option, so that a handler may
// wait in a modal loop, and sends nothing else through it until it returns.
int hc_dispatch(int id, int event, int a, int b, int c) {
    return vcl::web::Dispatch(id, event, a, b, c);
}

// An event that comes while a handler waits in a modal loop (the modal window's own, a window moved): it
// must not wait itself.
int hc_dispatch_now(int id, int event, int a, int b, int c) {
    const vcl::web::NoWaiting scope;
    return vcl::web::Dispatch(id, event, a, b, c);
}

// The page's animation frame: what changed since the last one reaches the canvases on screen.
void hc_paint() {
    const vcl::web::NoWaiting scope;
    vcl::web::Canvas::PaintAll();
}

// The lists the program was built with, for the page to compare with its own.
const char* hc_protocol() {
    return vcl::web::Protocol();
}
}
