// The browser front end's windows: a window of the page's desk, with caption bar, menu bar and client area,
// which the page builds around the client size it is given.
#include "webfrontend.h"

namespace vcl::web {

namespace {

// The client area: the window's own element, as the parent of its controls.
class ClientView : public WebView {
  public:
    ClientView(native::WindowEvents& events, const bool& shown)
        : WebView(Kind::Window, nullptr), shown_(shown) {
        element_.OnEvent = [&events](Event event, int a, int b, int c) {
            switch (event) {
            case Event::Click:
                events.NativeClick();
                break;
            case Event::Close:
                events.NativeCloseRequested();
                break;
            case Event::Moved:
                events.NativeMoved(a, b);
                break;
            case Event::Key:
            case Event::KeyUp: {
                TShiftStates shift;
                if (b & int(Modifier::Shift)) shift = shift << ssShift;
                if (b & int(Modifier::Ctrl)) shift = shift << ssCtrl;
                if (b & int(Modifier::Alt)) shift = shift << ssAlt;
                const bool used = event == Event::Key ? events.NativeKeyDown(Word(a), shift, WebView::Of(c))
                                                      : events.NativeKeyUp(Word(a), shift, WebView::Of(c));
                return used ? 1 : 0;
            }
            }
            return 0;
        };
    }
    bool OnScreen() const override { return shown_; }

  private:
    const bool& shown_;
};

class WebWindow : public native::Window {
  public:
    explicit WebWindow(native::WindowEvents& events)
        : client_(events, shown_), canvas_(client_.Node(), [this] { return shown_; }) {
        client_.Node().Set(Prop::Visible, 0);
    }

    native::View& Client() override { return client_; }
    void SetCaption(const String& caption) override { Node().Set(Prop::Text, caption); }
    void SetAccessibleText(const String& name, const String& description) override {
        Node().Set(Prop::AccessibleName, name);
        Node().Set(Prop::AccessibleDescription, description);
    }
    void SetMessageBox(bool box) override { Node().Set(Prop::Alert, box); }
    void SetBorder(TFormBorderStyle style, TBorderIcons icons) override {
        Node().Set(Prop::Border, int(style));
        Node().Set(Prop::CloseBox, icons.Contains(biSystemMenu) ? 1 : 0);
    }
    // The element's size is the client area's; the page adds the frame, the caption and the menu bar.
    void SetGeometry(int left, int top, int clientWidth, int clientHeight, int menuHeight) override {
        if (menuHeight != menuHeight_) Node().Set(Prop::MenuHeight, menuHeight_ = menuHeight);
        Node().SetBounds(left, top, clientWidth, clientHeight);
    }
    void SetColor(TColor color) override { Node().Set(Prop::Background, CssColour(color)); }
    void SetFont(const TFont& font) override { client_.SetFont(font); }
    // The menu bar's items are the window's menu items, in order.
    void SetMenuBar(const std::vector<native::MenuItem*>& items) override {
        for (native::MenuItem* item : items)
            ElementOf(*item).SetParent(Node().Id());
    }
    void ShowSurface(const detail::Surface& surface) override { canvas_.Show(&surface); }
    void SurfaceChanged(const TRect& area) override { canvas_.Changed(area); }
    void SetModal(bool modal) override { Node().Set(Prop::Modal, modal); }
    // What was drawn while the window was hidden reaches its canvases before it shows.
    void Show() override {
        shown_ = true;
        Canvas::PaintAll();
        Node().Set(Prop::Visible, 1);
    }
    void Hide() override {
        shown_ = false;
        Node().Set(Prop::Visible, 0);
    }
    void Raise() override { Node().Do(Command::Raise); }
    // The page's close box is a button of its own, which Tab reaches after the controls.
    bool FocusCloseBox() override {
        Node().Do(Command::FocusCloseBox);
        return true;
    }
    void WaitUntilHidden() override {
        if (shown_) web::WaitUntilHidden(Node().Id());
    }
    void PaintNow() override {
        Canvas::PaintAll();
        // Let the page draw a frame before the program goes on.
        WaitForFrame();
    }

  private:
    Element& Node() { return client_.Node(); }

    bool shown_ = false;
    int menuHeight_ = -1;
    ClientView client_;
    Canvas canvas_;
};

} // namespace

std::unique_ptr<native::Window> MakeWindow(native::WindowEvents& events) {
    return std::make_unique<WebWindow>(events);
}

} // namespace vcl::web
