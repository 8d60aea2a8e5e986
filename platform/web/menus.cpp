// The browser front end's menu items: elements of the page's menu bars and menus.
#include "webfrontend.h"

namespace vcl::web {

namespace {

class WebMenuItem : public native::MenuItem {
  public:
    explicit WebMenuItem(native::MenuEvents& events) : element_(Kind::MenuItem) {
        element_.OnEvent = [&events](Event event, int, int, int) {
            if (event == Event::Click) events.NativeClick();
            return 0;
        };
    }
    void SetCaption(const String& caption) override { element_.Set(Prop::Text, caption); }
    void SetShortCutText(const String& text) override { element_.Set(Prop::ShortCut, text); }
    void Add(native::MenuItem& child) override { ElementOf(child).SetParent(element_.Id()); }
    Element& Node() { return element_; }

  private:
    Element element_;
};

} // namespace

std::unique_ptr<native::MenuItem> MakeMenuItem(native::MenuEvents& events) {
    return std::make_unique<WebMenuItem>(events);
}

Element& ElementOf(native::MenuItem& item) {
    return static_cast<WebMenuItem&>(item).Node();
}

} // namespace vcl::web
