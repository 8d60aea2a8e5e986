// The browser front end: the factory of its native objects and its services, over the page's desk.
#include "webfrontend.h"

#include "Platform.h"
#include "measure.h"

#include <cmath>
#include <map>

namespace vcl::web {

namespace {

std::vector<std::function<void()>>& LaterQueue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

class WebFrontEnd : public native::FrontEnd {
  public:
    // The pixel scale is set once, by the program entry, before the layer starts.
    void Start() override {}
    std::unique_ptr<native::View> CreateView(native::ViewKind kind, native::ViewEvents& events) override {
        return MakeView(kind, events);
    }
    std::unique_ptr<native::Window> CreateWindow(native::WindowEvents& events) override {
        return MakeWindow(events);
    }
    std::unique_ptr<native::MenuItem> CreateMenuItem(native::MenuEvents& events) override {
        return MakeMenuItem(events);
    }
    std::unique_ptr<native::Timer> CreateTimer(native::TimerEvents& events) override {
        return MakeTimer(events);
    }

    // The page's events drive the program from here on; main() returns and the program stays.
    void Run() override { Started(); }
    void Quit() override { Terminate(); }
    void RunLater(std::function<void()> task) override {
        LaterQueue().push_back(std::move(task));
        if (LaterQueue().size() == 1) ScheduleLater();
    }

    bool ReadResource(const String& name, std::vector<std::uint8_t>& into) override {
        return web::ReadResource(name, into);
    }
    FileRead ReadFile(const String& path, std::int64_t limit, std::vector<std::uint8_t>& into) override {
        return ReadGameFile(path, limit, into);
    }
    String CurrentDir() override { return kGameFolder; }
    bool StartHelpViewer(const String& file, int, int) override { return OpenHelp(file); }
    void EndHelpViewers() override { CloseHelp(); }
    native::Size ScreenSize() override {
        const auto [w, h] = web::ScreenSize();
        return {w, h};
    }
    native::Size TextExtent(const TFont& font, const String& text) override {
        const auto [w, h] = MeasureText(CssFont(font), text);
        return {w, h};
    }
    // The page draws captions in the windows' face as it is: it has no bold.
    native::Size CaptionExtent(const String& caption) override { return TextExtent(TFont(), caption); }
};

} // namespace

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
        static std::map<String, int> cells;
        const String probe = prefix + std::to_string(h) + "px " + families;
        auto it = cells.find(probe);
        if (it == cells.end()) it = cells.emplace(probe, MeasureText(probe, "Ｈ").second).first;
        if (it->second > 0) size = std::max(1, int(std::lround(double(h) * h / it->second)));
    }
    return prefix + std::to_string(size) + "px " + families;
}

} // namespace vcl::web

namespace vcl::native {

FrontEnd& Platform() {
    static web::WebFrontEnd frontEnd;
    return frontEnd;
}

} // namespace vcl::native

extern "C" {

// Runs what RunLater queued, in order.
void hc_run_later() {
    const vcl::web::NoWaiting scope;
    auto tasks = std::move(vcl::web::LaterQueue());
    vcl::web::LaterQueue().clear();
    for (auto& task : tasks)
        task();
}

// After the main window has closed: every window goes, and the page says that the game has ended.
void hc_shutdown() {
    vcl::StopPlatform();
}
}
