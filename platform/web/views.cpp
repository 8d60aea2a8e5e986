// The browser front end's views: an element of the page for each control, and the window's client area.
#include "webfrontend.h"

#include <iterator>

namespace vcl::web {

// "#" and the colour's hexadecimal digits, at least six (as printf's "#%06x" writes it; the program has no
// printf at all without this, and the start is spared its first compile).
String CssColour(TColor c) {
    char text[10];
    char* at = std::end(text);
    int digits = 0;
    for (std::uint32_t v = c.rgb; v != 0 || digits < 6; v >>= 4, ++digits) *--at = "0123456789abcdef"[v & 15];
    *--at = '#';
    return String(at, std::end(text));
}

namespace {

IdMap<WebView>& Views() {
    static IdMap<WebView> views;
    return views;
}

} // namespace

WebView* WebView::Of(int element) {
    return Views().Find(element);
}

void WebView::SetFocus() { element_.Do(Command::Focus); }
void WebView::SetDown(bool down) { element_.Set(Prop::Down, down); }

WebView::WebView(Kind kind, native::ViewEvents* events) : element_(kind) {
    Views().Add(element_.Id(), this);
    // A new element shows its text in the page's own font, the layer's default, and is shown and enabled.
    static const TFont defaultFont;
    static const String defaultCss = CssFont(defaultFont);
    element_.Assume(Prop::Font, defaultCss);
    element_.Assume(Prop::FontColor, CssColour(defaultFont.Color));
    element_.Assume(Prop::Decoration, String("none"));
    element_.Assume(Prop::Visible, 1);
    element_.Assume(Prop::Enabled, 1);
    element_.Assume(Prop::Text, String());
    if (events)
        element_.OnEvent = [events](Event event, int, int, int) {
            if (event == Event::Click) events->NativeClick();
            return 0;
        };
}

WebView::~WebView() { Views().Remove(element_.Id()); }

bool WebView::OnScreen() const {
    return visible_ && parent_ && parent_->OnScreen();
}

void WebView::SetParent(View* parent) {
    parent_ = static_cast<WebView*>(parent);
    element_.SetParent(parent_ ? parent_->element_.Id() : 0);
}

void WebView::SetBounds(int left, int top, int width, int height) {
    element_.SetBounds(left, top, width, height);
}

void WebView::SetVisible(bool visible) {
    visible_ = visible;
    element_.Set(Prop::Visible, visible);
    if (visible && canvas_) canvas_->Paint();
}

void WebView::SetEnabled(bool enabled) {
    element_.Set(Prop::Enabled, enabled);
}
void WebView::SetText(const String& text) {
    element_.Set(Prop::Text, text);
}

void WebView::SetFont(const TFont& font) {
    element_.Set(Prop::Font, CssFont(font));
    element_.Set(Prop::FontColor, CssColour(font.Color));
    const TFontStyles style = font.Style;
    String decoration;
    if (style.Contains(fsUnderline)) decoration += "underline ";
    if (style.Contains(fsStrikeOut)) decoration += "line-through";
    element_.Set(Prop::Decoration, decoration.empty() ? String("none") : decoration);
}

void WebView::SetColor(TColor color) {
    element_.Set(Prop::Background, CssColour(color));
}

void WebView::SetChecked(bool checked) {
    element_.Set(Prop::Checked, checked);
}

void WebView::SetGlyph(const native::GlyphImage* normal, const native::GlyphImage* disabled) {
    // Both images in one call, the disabled one (cut from the same bitmap, of the same side) after the normal
    // one, as R, G, B, A bytes, which the canvas takes.
    if (!normal) return;
    const std::size_t n = normal->argb.size();
    const int images = disabled && disabled->argb.size() == n ? 2 : 1;
    std::vector<std::uint32_t> rgba(n * std::size_t(images));
    for (std::size_t i = 0; i < rgba.size(); ++i) {
        const std::uint32_t p = i < n ? normal->argb[i] : disabled->argb[i - n];
        rgba[i] = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
    }
    ShowGlyph(element_, rgba.data(), images, normal->side);
}

void WebView::ShowSurface(const detail::Surface* surface) {
    if (!canvas_) canvas_ = std::make_unique<Canvas>(element_, [this] { return OnScreen(); });
    canvas_->Show(surface);
}

void WebView::SurfaceChanged(const TRect& area) {
    if (canvas_) canvas_->Changed(area);
}

void WebView::SetAccessibleText(const String& name, const String& description) {
    element_.Set(Prop::AccessibleName, name);
    element_.Set(Prop::AccessibleDescription, description);
}
void WebView::Announce(const String& words) {
    element_.Do(Command::Announce, words);
}

std::unique_ptr<native::View> MakeView(native::ViewKind kind, native::ViewEvents& events) {
    using enum native::ViewKind;
    const Kind element = [kind] {
        switch (kind) {
        case Panel:
            return Kind::Panel;
        case GroupBox:
            return Kind::GroupBox;
        case Bevel:
            return Kind::Bevel;
        case Label:
            return Kind::Label;
        case Memo:
            return Kind::Memo;
        case Image:
            return Kind::Image;
        case SpeedButton:
            return Kind::SpeedButton;
        case BitBtn:
            return Kind::BitBtn;
        case RadioButton:
            return Kind::Radio;
        }
        return Kind::Panel;
    }();
    return std::make_unique<WebView>(element, &events);
}

} // namespace vcl::web
