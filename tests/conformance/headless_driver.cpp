// The conformance suite's driver on the headless front end: the input goes in through the front end's own
// entry points and what it shows is read from what it was told.
#include "Headless.h"
#include "Platform.h"
#include "driver.h"

#include <gtest/gtest.h>

namespace conformance {

namespace {

using namespace vcl;
namespace hl = vcl::headless;

// The message box shown: the shown window that was told it is one.
hl::HeadlessWindow* ShownBoxWindow() {
    for (hl::HeadlessWindow* w : hl::Stacking())
        if (w->State().messageBox) return w;
    return nullptr;
}

std::vector<hl::HeadlessView*> Buttons(hl::HeadlessWindow& box) {
    std::vector<hl::HeadlessView*> buttons;
    for (hl::HeadlessView* view : hl::ChildrenOf(box.Client()))
        if (view->State().kind == native::ViewKind::BitBtn) buttons.push_back(view);
    return buttons;
}

class HeadlessDriver : public Driver {
  public:
    void Settle() override { hl::Settle(); }
    void PressKey(Word key, TShiftStates shift) override { hl::PressKey(key, shift); }
    void ClickControl(const TControl& control) override { hl::Click(*hl::ViewOf(control)); }
    void ClickWindow(const TForm& form, int, int) override { hl::ClickClient(*hl::WindowOf(form)); }
    void ClickBoxButton(int index) override {
        if (hl::HeadlessWindow* box = ShownBoxWindow())
            if (const auto buttons = Buttons(*box); std::size_t(index) < buttons.size())
                hl::Click(*buttons[std::size_t(index)]);
    }
    bool HasFocus(const TControl& control) override {
        return hl::FocusedView() && hl::FocusedView() == hl::ViewOf(control);
    }
    bool IsActive(const TForm& form) override {
        return !hl::Stacking().empty() && hl::Stacking().front() == hl::WindowOf(form);
    }
    bool TakesInput(const TForm& form) override { return hl::TakesInput(*hl::WindowOf(form)); }
    std::optional<ShownBox> Box() override {
        hl::HeadlessWindow* box = ShownBoxWindow();
        if (!box) return std::nullopt;
        ShownBox shown{box->State().caption, {}, {}, -1};
        for (hl::HeadlessView* view : hl::ChildrenOf(box->Client()))
            if (view->State().kind == native::ViewKind::Label)
                shown.text += (shown.text.empty() ? "" : "\n") + view->State().text;
        for (hl::HeadlessView* button : Buttons(*box)) {
            if (button == box->Focused()) shown.focused = int(shown.buttons.size());
            shown.buttons.push_back({button->State().text, button->State().bounds});
        }
        return shown;
    }
    // Without a name of its own, a window is read by its caption and a control by its text.
    String AccessibleName(const TControl& control) override {
        if (auto* form = dynamic_cast<const TForm*>(&control)) {
            const auto& state = hl::WindowOf(*form)->State();
            return state.accessibleName.empty() ? state.caption : state.accessibleName;
        }
        const auto& state = hl::ViewOf(control)->State();
        return state.accessibleName.empty() ? state.text : state.accessibleName;
    }
    String AccessibleDescription(const TControl& control) override {
        if (auto* form = dynamic_cast<const TForm*>(&control))
            return hl::WindowOf(*form)->State().accessibleDescription;
        return hl::ViewOf(control)->State().accessibleDescription;
    }
    std::optional<std::uint32_t> PixelAt(const TControl& control, int x, int y) override {
        const detail::Surface* surface = hl::ViewOf(control)->State().surface;
        if (!surface) return std::nullopt;
        const int s = surface->Scale();
        if (x < 0 || y < 0 || x >= surface->Width() * s || y >= surface->Height() * s) return std::nullopt;
        return surface->Bits()[std::ptrdiff_t(y) * surface->Width() * s + x] & 0xFFFFFFu;
    }
    String LastAnnouncement(const TForm& form) override {
        const auto& all = hl::Announcements();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->window == hl::WindowOf(form)) return it->words;
        return {};
    }
};

} // namespace

Driver& TheDriver() {
    static HeadlessDriver driver;
    return driver;
}

} // namespace conformance

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    vcl::StartPlatform();
    const int result = RUN_ALL_TESTS();
    vcl::StopPlatform();
    return result;
}
