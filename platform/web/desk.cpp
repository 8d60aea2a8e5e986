// The C++ half of the page: element records, the calls into desk.js and the exports it calls back.
#include "desk.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace vcl::web {

namespace {

// clang-format off
EM_JS(void, js_create, (int id, int kind), { Module.desk.create(id, kind); });
EM_JS(void, js_destroy, (int id), { Module.desk.destroy(id); });
EM_JS(void, js_parent, (int id, int parent), { Module.desk.parent(id, parent); });
EM_JS(void, js_geometry, (int id, int x, int y, int w, int h), { Module.desk.geometry(id, x, y, w, h); });
EM_JS(void, js_visible, (int id, int visible), { Module.desk.visible(id, !!visible); });
EM_JS(void, js_enabled, (int id, int enabled), { Module.desk.enabled(id, !!enabled); });
EM_JS(void, js_text, (int id, const char* text), { Module.desk.text(id, UTF8ToString(text)); });
EM_JS(void, js_set, (int id, const char* name, const char* value),
      { Module.desk.set(id, UTF8ToString(name), UTF8ToString(value)); });
EM_JS(void, js_set_int, (int id, const char* name, int value),
      { Module.desk.set(id, UTF8ToString(name), value); });
EM_JS(void, js_blit, (int id, const void* bits, int width, int height, int x, int y, int w, int h, int scale),
      { Module.desk.blit(id, bits, width, height, x, y, w, h, scale); });
EM_JS(void, js_schedule_paint, (), { Module.desk.schedulePaint(); });
EM_JS(void, js_measure, (const char* font, const char* text, int* size), {
    const m = Module.desk.measure(UTF8ToString(font), UTF8ToString(text));
    HEAP32[size >> 2] = m[0];
    HEAP32[(size >> 2) + 1] = m[1];
});
EM_JS(void, js_glyph, (int id, int index, const void* rgba, int side), { Module.desk.glyph(id, index, rgba, side); });
EM_JS(void, js_announce, (const char* text), { Module.desk.announce(UTF8ToString(text)); });
EM_ASYNC_JS(void, js_wait, (int ms), { await Module.desk.wait(ms); });
// clang-format on

std::unordered_map<int, Element*>& Elements() {
    static std::unordered_map<int, Element*> elements;
    return elements;
}

std::vector<int>& DirtyElements() {
    static std::vector<int> dirty;
    return dirty;
}

int gNextId = 1;

} // namespace

Element::Element(Kind kind) : id_(gNextId++), kind_(kind) {
    Elements()[id_] = this;
    js_create(id_, int(kind_));
}

Element::~Element() {
    Elements().erase(id_);
    std::erase(DirtyElements(), id_);
    js_destroy(id_);
}

void Element::SetParent(Element* parent) {
    parent_ = parent;
    js_parent(id_, parent ? parent->id_ : 0);
}

void Element::Move(int x, int y) {
    x_ = x;
    y_ = y;
    js_geometry(id_, x_, y_, width_, height_);
}

void Element::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    js_geometry(id_, x_, y_, width_, height_);
}

void Element::SetVisible(bool visible) {
    visible_ = visible;
    js_visible(id_, visible);
}

void Element::SetEnabled(bool enabled) {
    enabled_ = enabled;
    js_enabled(id_, enabled);
}

void Element::SetChecked(bool checked) {
    checked_ = checked;
    js_set_int(id_, "checked", checked);
}

void Element::SetText(const String& text) { js_text(id_, text.c_str()); }
void Element::Set(const char* property, const String& value) { js_set(id_, property, value.c_str()); }
void Element::Set(const char* property, int value) { js_set_int(id_, property, value); }

void Element::ShowSurface(const detail::Surface* surface) {
    surface_ = surface;
    dirty_ = {};
    if (surface_) Invalidate(TRect{0, 0, surface_->Width(), surface_->Height()});
}

void Element::Invalidate(const TRect& r) {
    if (!surface_ || r.Width() <= 0 || r.Height() <= 0) return;
    if (dirty_.Width() <= 0) {
        dirty_ = r;
        DirtyElements().push_back(id_);
        js_schedule_paint();
    } else {
        dirty_ = TRect{std::min(dirty_.Left, r.Left), std::min(dirty_.Top, r.Top), std::max(dirty_.Right, r.Right),
                       std::max(dirty_.Bottom, r.Bottom)};
    }
}

void Element::Paint() {
    const TRect r = dirty_;
    dirty_ = {};
    if (!surface_ || r.Width() <= 0) return;
    const TRect c{std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, surface_->Width()),
                  std::min(r.Bottom, surface_->Height())};
    if (c.Width() <= 0 || c.Height() <= 0) return;
    // The canvas holds the surface's device pixels and shows them at its logical size.
    const int s = surface_->Scale();
    js_blit(id_, surface_->Bits(), surface_->Width() * s, surface_->Height() * s, c.Left * s, c.Top * s, c.Width() * s,
            c.Height() * s, s);
}

String CssFont(const TFont& font) {
    const TFontStyles style = font.Style;
    String prefix;
    if (style.Contains(fsItalic)) prefix += "italic ";
    if (style.Contains(fsBold)) prefix += "bold ";
    // The Japanese character set takes the Japanese face whatever the name, as the system's font mapper does.
    const String name = font.Name;
    const String families = font.Charset == SHIFTJIS_CHARSET || name == kDefaultFontName
                                ? String("HCGothic, IPAPGothic, sans-serif")
                                : "\"" + name + "\", \"Liberation Sans\", HCGothic, sans-serif";
    const int h = font.Height;
    // A negative height is the character height in pixels; a positive one is the whole character cell, so
    // the size is scaled until the cell comes out at h, as the desktop front end does.
    int size = h < 0 ? -h : h == 0 ? -kDefaultFontHeight : h;
    if (h > 0) {
        int cell[2] = {0, 0};
        js_measure((prefix + std::to_string(h) + "px " + families).c_str(), "Ｈ", cell);
        if (cell[1] > 0) size = std::max(1, int(std::lround(double(h) * h / cell[1])));
    }
    return prefix + std::to_string(size) + "px " + families;
}

std::pair<int, int> MeasureText(const TFont& font, const String& text) {
    int size[2] = {0, 0};
    js_measure(CssFont(font).c_str(), text.c_str(), size);
    return {size[0], size[1]};
}

void ShowGlyph(Element& button, TBitmap& glyph) {
    if (glyph.Empty()) return;
    // The glyph's device pixels: 16 x 16 logical pixels an image, Scale() device pixels to each.
    const raster::PixelView v = glyph.Canvas->View();
    const int side = std::min(16 * glyph.SurfaceRef().Scale(), v.height);
    const raster::Pixel key = v.at(0, v.height - 1) & 0xFFFFFFu;
    std::vector<std::uint8_t> rgba(std::size_t(side) * side * 4);
    for (int index = 0; index < 2 && (index + 1) * side <= v.width; ++index) {
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const raster::Pixel p = v.at(index * side + x, y) & 0xFFFFFFu;
                std::uint8_t* o = &rgba[(std::size_t(y) * side + x) * 4];
                o[0] = std::uint8_t(p >> 16);
                o[1] = std::uint8_t(p >> 8);
                o[2] = std::uint8_t(p);
                o[3] = p == key ? 0 : 255;
            }
        js_glyph(button.Id(), index, rgba.data(), side);
    }
}

void Yield(int milliseconds) { js_wait(milliseconds); }

void Announce(const String& text) { js_announce(text.c_str()); }

} // namespace vcl::web

extern "C" {

// An event of the page for one element. Called with ccall's async option, so that a handler may wait in a
// modal loop; the page sends nothing else while one runs. Returns what the element's handler returns.
EMSCRIPTEN_KEEPALIVE int hc_dispatch(int id, int event, int a, int b) {
    const auto it = vcl::web::Elements().find(id);
    if (it == vcl::web::Elements().end() || !it->second->OnEvent) return a;
    return it->second->OnEvent(vcl::web::Event(event), a, b);
}

// The page's animation frame: everything invalidated since the last one reaches its canvas.
EMSCRIPTEN_KEEPALIVE void hc_paint() {
    std::vector<int> dirty;
    dirty.swap(vcl::web::DirtyElements());
    for (int id : dirty)
        if (const auto it = vcl::web::Elements().find(id); it != vcl::web::Elements().end()) it->second->Paint();
}
}
