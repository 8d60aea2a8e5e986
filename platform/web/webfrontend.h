// The browser front end's adapters of the layer's native interface, for its own sources only.
#pragma once

#include "Forms.h"
#include "bridge.h"
#include "native.h"

#include <memory>

namespace vcl::web {

// A view over one element of the page; a window's client area is one as well.
class WebView : public native::View {
  public:
    WebView(Kind kind, native::ViewEvents* events);
    ~WebView() override;

    Element& Node() { return element_; }
    // Shown, on a parent that is shown, up to a shown window.
    virtual bool OnScreen() const;

    void SetParent(View* parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetText(const String& text) override;
    void SetFont(const TFont& font) override;
    void SetColor(TColor color) override;
    void SetChecked(bool checked) override;
    void SetGlyph(const native::GlyphImage* normal, const native::GlyphImage* disabled) override;
    void ShowSurface(const detail::Surface* surface) override;
    void SurfaceChanged(const TRect& area) override;
    void SetAccessibleText(const String& name, const String& description) override;
    void Announce(const String& words) override;
    void SetFocus() override;
    void SetDown(bool down) override;
    // The view of an element, or nullptr.
    static WebView* Of(int element);

  protected:
    Element element_;

  private:
    WebView* parent_ = nullptr;
    bool visible_ = true;
    std::unique_ptr<Canvas> canvas_;
};

// The CSS font and colour of the layer's.
String CssFont(const TFont& font);
String CssColour(TColor c);

std::unique_ptr<native::View> MakeView(native::ViewKind kind, native::ViewEvents& events);
std::unique_ptr<native::Window> MakeWindow(native::WindowEvents& events);
std::unique_ptr<native::MenuItem> MakeMenuItem(native::MenuEvents& events);
std::unique_ptr<native::Timer> MakeTimer(native::TimerEvents& events);
// The element of a menu item.
Element& ElementOf(native::MenuItem& item);

// The pictures built into the program at 1x, each named by its path as the desktop program names it after
// ":/" (the build writes them with tools/site/embed.py).
struct EmbeddedFile {
    const char* name;
    const unsigned char* bytes;
    std::size_t size;
};
extern const EmbeddedFile kEmbeddedFiles[];
extern const std::size_t kEmbeddedFileCount;

bool ReadResource(const String& name, std::vector<std::uint8_t>& into);
// The folder the game reads its files from: it holds the files the page loaded for it.
inline constexpr const char* kGameFolder = "/game";
native::FrontEnd::FileRead ReadGameFile(const String& path, std::int64_t limit, std::vector<std::uint8_t>& into);

} // namespace vcl::web
