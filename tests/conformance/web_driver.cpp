// The conformance suite's driver on the browser front end, in headless chromium: the player's keys and
// clicks are events of the page, sent by the page's half of this driver (conformance.js), and what the page
// shows is read from its nodes there.
//
// The suite runs in the program's main, which the page treats as running: it takes no event then, as it
// takes none while a handler of the game runs. So each action of the suite's own lets the page go idle for
// it (main waits, by Asyncify, for the page's events to be handled); inside a modal wait, where the page
// already takes the modal window's events, the action is sent at once.
#include "Platform.h"
#include "driver.h"
#include "webfrontend.h"

#include <emscripten.h>
#include <gtest/gtest.h>


// Whether main waits now (a modal window or box), so that the page takes the modal window's events.
EM_JS(int, hc_suite_waits, (), { return Asyncify.currData ? 1 : 0; });

// Runs the action with the page idle, as after the game's start, and waits until what it caused is handled.
EM_ASYNC_JS(void, hc_suite_idle, (int action, int a, int b, int c), {
    const bridge = Module.desk.bridge;
    bridge.running = false;
    if (action) Module.hcAct(action, a, b, c);
    for (let i = 0; i < 3; ++i) await new Promise((resolve) => setTimeout(resolve, 0));
    bridge.running = true;
});

EM_JS(void, hc_suite_act, (int action, int a, int b, int c), { Module.hcAct(action, a, b, c); });

EM_JS(int, hc_suite_int, (int what, int id), {
    const d = window.conformance.driver;
    switch (what) {
    case 0: return d.focused();
    case 1: return d.top();
    case 2: return d.topModal();
    case 3: return d.shown(id);
    case 4: return d.box();
    case 5: return d.closeBoxFocused(id);
    }
    return 0;
});

EM_JS(int, hc_suite_child, (int id, int kind, int index), {
    const ids = window.conformance.driver.children(id, kind);
    return index < 0 ? ids.length : ids[index] || 0;
});

// The colour shown at device pixel (x, y) of the element, at scale device pixels to a CSS pixel: 0xRRGGBB, or
// -1 where nothing is shown.
EM_JS(int, hc_suite_pixel, (int id, int x, int y, int scale),
      { return window.conformance.driver.pixel(id, x, y, scale); });

EM_JS(int, hc_suite_rect, (int id, int side), { return window.conformance.driver.rect(id)[side]; });

// A text of the page: 0 the element's text, 1 its accessible name, 2 its description, 3 the words announced;
// written into the buffer as far as it holds, and its length in bytes returned.
EM_JS(int, hc_suite_text, (int what, int id, char* into, int room), {
    const d = window.conformance.driver;
    const text = [d.text, d.name, d.description, d.announced][what](id);
    stringToUTF8(text, into, room);
    return lengthBytesUTF8(text);
});

// The actions, by number, as hc_suite_idle and hc_suite_act pass them to the page: 1 a key pressed, 2 a
// click on an element, 3 a click on a window's client area, 4 a key let go.
EM_JS(void, hc_suite_define, (), {
    Module.hcAct = (action, a, b, c) => {
        const d = window.conformance.driver;
        if (action === 1 || action === 4) d.key(a, b, action === 4);
        else if (action === 2) d.click(a);
        else if (action === 3) d.clickWindow(a, b, c);
    };
});

static vcl::String Text(int what, int id) {
    vcl::String text(256, '\0');
    const int length = hc_suite_text(what, id, text.data(), int(text.size()));
    if (length >= int(text.size())) {
        text.assign(std::size_t(length) + 1, '\0');
        hc_suite_text(what, id, text.data(), int(text.size()));
    }
    text.resize(std::size_t(length));
    return text;
}

namespace conformance {

namespace {

using namespace vcl;

int IdOf(const TControl& control) {
    if (auto* form = dynamic_cast<const TForm*>(&control))
        return static_cast<web::WebView&>(form->NativeWindow()->Client()).Node().Id();
    return static_cast<web::WebView*>(control.NativeView())->Node().Id();
}

constexpr int kBitBtn = 9, kLabel = 5;

class WebDriver : public Driver {
  public:
    void Settle() override {
        if (!hc_suite_waits()) hc_suite_idle(0, 0, 0, 0);
    }
    void Act(int action, int a, int b = 0, int c = 0) {
        if (hc_suite_waits()) hc_suite_act(action, a, b, c);
        else hc_suite_idle(action, a, b, c);
    }
    // Pressed, then let go once what the press caused is handled.
    void PressKey(Word key, TShiftStates shift) override {
        const int modifiers =
            (shift.Contains(ssShift) ? 1 : 0) | (shift.Contains(ssCtrl) ? 2 : 0) | (shift.Contains(ssAlt) ? 4 : 0);
        Act(1, key, modifiers);
        Act(4, key, modifiers);
    }
    void ClickControl(const TControl& control) override { Act(2, IdOf(control)); }
    void ClickWindow(const TForm& form, int x, int y) override { Act(3, IdOf(form), x, y); }
    void ClickBoxButton(int index) override {
        if (const int box = hc_suite_int(4, 0))
            if (const int button = hc_suite_child(box, kBitBtn, index)) Act(2, button);
    }
    bool HasFocus(const TControl& control) override { return hc_suite_int(0, 0) == IdOf(control); }
    bool CloseBoxTakesFocus() override { return true; }
    bool CloseBoxHasFocus(const TForm& form) override { return hc_suite_int(5, IdOf(form)) != 0; }
    bool IsActive(const TForm& form) override { return hc_suite_int(1, 0) == IdOf(form); }
    bool TakesInput(const TForm& form) override {
        const int modal = hc_suite_int(2, 0);
        return hc_suite_int(3, IdOf(form)) && (modal == 0 || modal == IdOf(form));
    }
    std::optional<ShownBox> Box() override {
        const int box = hc_suite_int(4, 0);
        if (!box) return std::nullopt;
        ShownBox shown;
        shown.caption = Text(0, box);
        for (int i = 0, n = hc_suite_child(box, kLabel, -1); i < n; ++i)
            shown.text += (i ? "\n" : "") + Text(0, hc_suite_child(box, kLabel, i));
        const int focused = hc_suite_int(0, 0);
        for (int i = 0, n = hc_suite_child(box, kBitBtn, -1); i < n; ++i) {
            const int button = hc_suite_child(box, kBitBtn, i);
            if (button == focused) shown.focused = i;
            shown.buttons.push_back({Text(0, button), TRect{hc_suite_rect(button, 0), hc_suite_rect(button, 1),
                                                            hc_suite_rect(button, 2), hc_suite_rect(button, 3)}});
        }
        return shown;
    }
    // What the canvases hold once the page has painted what changed, as it does at its next frame.
    std::optional<std::uint32_t> PixelAt(const TControl& control, int x, int y) override {
        web::Canvas::PaintAll();
        const int rgb = hc_suite_pixel(IdOf(control), x, y, detail::PixelScale());
        if (rgb < 0) return std::nullopt;
        return std::uint32_t(rgb);
    }
    String AccessibleName(const TControl& control) override { return Text(1, IdOf(control)); }
    String AccessibleDescription(const TControl& control) override { return Text(2, IdOf(control)); }
    // The page has one region that speaks, whichever window announced.
    String LastAnnouncement(const TForm&) override { return Text(3, 0); }
};

} // namespace

Driver& TheDriver() {
    static WebDriver driver;
    return driver;
}

} // namespace conformance

EM_JS(void, hc_suite_done, (int result), { window.conformance.result = result; });

int main(int argc, char** argv) {
    hc_suite_define();
    testing::InitGoogleTest(&argc, argv);
    vcl::StartPlatform();
    const int result = RUN_ALL_TESTS();
    vcl::StopPlatform();
    hc_suite_done(result);
    return result;
}
