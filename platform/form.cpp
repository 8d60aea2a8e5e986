// What every window does whatever the front end: its outer and client sizes, border, menu, canvas, keys and
// the rules of showing, closing and creating it; its native window is told of each change.
#include "Forms.h"
#include "hooks.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace vcl {

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner), window_(native::Platform().CreateWindow(*this)) {
    visible_ = false;
    window_->SetBorder(borderStyle_, borderIcons_);
    window_->SetFont(font_);
    window_->SetColor(color_);
    window_->ShowSurface(surface_);
    surface_.OnChanged = [this](const TRect& r) { window_->SurfaceChanged(r); };
    BoundsChanged();
}

TForm::~TForm() {
    *alive_ = false;
    DestroyComponents();
    if (Application && Application->mainForm_ == this) Application->mainForm_ = nullptr;
}

native::View* TForm::ClientView() const {
    return &window_->Client();
}

int TForm::MenuHeight() const {
    return menu_ && menu_->Items->Count() > 0 ? NonClientMetrics::kMenuBar : 0;
}

int TForm::GetWidth() const {
    return clientWidth_ + 2 * NonClientMetrics::Frame(borderStyle_);
}

void TForm::SetWidth(int v) {
    SetClientWidth(v - 2 * NonClientMetrics::Frame(borderStyle_));
}

int TForm::GetHeight() const {
    return clientHeight_ + NonClientMetrics::Caption(borderStyle_) +
           2 * NonClientMetrics::Frame(borderStyle_) + MenuHeight();
}

void TForm::SetHeight(int v) {
    SetClientHeight(v - NonClientMetrics::Caption(borderStyle_) - 2 * NonClientMetrics::Frame(borderStyle_) -
                    MenuHeight());
}

void TForm::SetClientWidth(int v) {
    clientWidth_ = std::max(v, 0);
    BoundsChanged();
}

void TForm::SetClientHeight(int v) {
    clientHeight_ = std::max(v, 0);
    BoundsChanged();
}

void TForm::BoundsChanged() {
    window_->SetGeometry(left_, top_, clientWidth_, clientHeight_, MenuHeight());
    if (surface_.Width() > 0) surface_.Resize(clientWidth_, clientHeight_, color_);
}

void TForm::NativeMoved(int left, int top) {
    left_ = left;
    top_ = top;
}

// Only a sizeable border lets the player change the size.
void TForm::NativeResized(int clientWidth, int clientHeight) {
    clientWidth_ = std::max(clientWidth, 0);
    clientHeight_ = std::max(clientHeight, 0);
    if (surface_.Width() > 0) surface_.Resize(clientWidth_, clientHeight_, color_);
}

TCanvas* TForm::GetCanvas() const {
    // The client surface is made the first time something draws on the window.
    auto& self = const_cast<TForm&>(*this);
    if (self.surface_.Width() == 0) self.surface_.Resize(clientWidth_, clientHeight_, color_);
    return &self.canvas_;
}

void TForm::SetBorderStyle(TFormBorderStyle v) {
    const int w = GetWidth(), h = GetHeight();
    borderStyle_ = v;
    window_->SetBorder(borderStyle_, borderIcons_);
    // The outer size stays; the client area takes what the new border leaves.
    SetWidth(w);
    SetHeight(h);
}

void TForm::SetBorderIcons(TBorderIcons v) {
    borderIcons_ = v;
    window_->SetBorder(borderStyle_, borderIcons_);
}

void TForm::SetMenu(TMainMenu* v) {
    menu_ = v;
    if (menu_) menu_->Items->OnItemsChanged = [this] { RebuildMenuBar(); };
    RebuildMenuBar();
}

void TForm::RebuildMenuBar() {
    std::vector<native::MenuItem*> bar;
    if (menu_)
        for (int i = 0; i < menu_->Items->Count(); ++i)
            bar.push_back(menu_->Items->Items(i)->NativeItem());
    window_->SetMenuBar(bar);
    BoundsChanged();
}

void TForm::CaptionChanged() {
    window_->SetCaption(caption_);
}
void TForm::AccessibleTextChanged() {
    window_->SetAccessibleText(accessibleName_, accessibleDescription_);
}
void TForm::ColorChanged() {
    window_->SetColor(color_);
}
void TForm::FontChanged() {
    window_->SetFont(font_);
}

void TForm::SetVisible(bool v) {
    if (v)
        Show();
    else
        Hide();
}

// Shortcuts of the window's own menu come first, then those of the main window's menu, which takes the
// keys no other window uses as long as no modal window or box waits; then the window's key preview; then
// the focused control (or the close box); then Tab and the access keys.
bool TForm::NativeKeyDown(Word key, TShiftStates shift, native::View* focused) {
    TakePlatformFocus(focused);
    if (menu_)
        if (TMenuItem* item = menu_->Items->FindShortCut(key, shift)) {
            item->Click();
            return true;
        }
    TForm* main = Application ? Application->MainForm() : nullptr;
    if (main && main != this && main->menu_ && !detail::ModalScope::Active())
        if (TMenuItem* item = main->menu_->Items->FindShortCut(key, shift)) {
            item->Click();
            return true;
        }
    if (KeyPreview && OnKeyDown) {
        Word code = key;
        OnKeyDown(this, code, shift);
        if (code == 0) return true;
    }
    // A click elsewhere (the window's client area, outside every window) leaves the focus where it was.
    TControl* current = closeBoxFocused_ || !TakesFocus(focused_) ? nullptr : focused_;
    if (closeBoxFocused_ && (key == VK_RETURN || key == VK_SPACE) && shift.Empty()) {
        // As on a button: Enter as it goes down, Space as it is let go.
        if (key == VK_RETURN)
            NativeCloseRequested();
        else
            closeBoxHeld_ = true;
        return true;
    }
    if (current && current->KeyDown(key, shift)) return true;
    if (key == VK_TAB && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
        TabFrom(current, shift.Contains(ssShift));
        return true;
    }
    return AccessKeyDown(key, shift);
}

bool TForm::NativeKeyUp(Word key, TShiftStates shift, native::View* focused) {
    TakePlatformFocus(focused);
    if (closeBoxFocused_) {
        if (key != VK_SPACE || !closeBoxHeld_) return false;
        closeBoxHeld_ = false;
        NativeCloseRequested();
        return true;
    }
    // A button disabled while Space was held lets it go unpressed (its click guard).
    return focused_ && focused_->KeyUp(key, shift);
}

// The platform's focus is the truth when it names a control: the mouse may have moved it.
void TForm::TakePlatformFocus(native::View* focused) {
    if (!focused) return;
    for (TControl* control : TabOrdered())
        if (control->NativeView() == focused && TakesFocus(control) &&
            (control != focused_ || closeBoxFocused_)) {
            LeaveFocus();
            focused_ = control;
        }
}

void TForm::LeaveFocus() {
    if (focused_) focused_->FocusLeft();
    closeBoxFocused_ = closeBoxHeld_ = false;
}

bool TForm::TakesFocus(const TControl* control) const {
    return control && control->Form() == this && control->CanFocus() && control->IsTabStop() &&
           control->Showing();
}

namespace {

// The stop after (or before) stop `at` of `count` in a cycle; from `count` (none): the first (or the last).
std::size_t NextInCycle(std::size_t at, std::size_t count, bool backwards) {
    if (at >= count) return backwards ? count - 1 : 0;
    return backwards ? (at + count - 1) % count : (at + 1) % count;
}

} // namespace

TControl* TForm::NextTabStop(TControl* from, bool backwards) const {
    std::vector<TControl*> stops;
    for (TControl* c : TabOrdered())
        if (TakesFocus(c) || c == from) stops.push_back(c);
    if (stops.empty()) return nullptr;
    const auto at = std::size_t(std::find(stops.begin(), stops.end(), from) - stops.begin());
    TControl* next = stops[NextInCycle(at, stops.size(), backwards)];
    return TakesFocus(next) ? next : nullptr;
}

// Tab's cycle: the controls that take the focus, then the close box where the platform lets it take the
// focus.
void TForm::TabFrom(TControl* current, bool backwards) {
    std::vector<TControl*> stops;
    for (TControl* c : TabOrdered())
        if (TakesFocus(c) || c == current) stops.push_back(c);
    const bool closeBox = borderStyle_ != bsNone && borderIcons_.Contains(biSystemMenu);
    const std::size_t count = stops.size() + (closeBox ? 1 : 0);
    if (count == 0) return;
    const std::size_t at = closeBoxFocused_
                               ? stops.size()
                               : std::size_t(std::find(stops.begin(), stops.end(), current) - stops.begin());
    for (std::size_t next = NextInCycle(at, count, backwards), tried = 0; tried < count;
         next = NextInCycle(next, count, backwards), ++tried) {
        if (next < stops.size()) {
            if (TakesFocus(stops[next])) FocusControl(stops[next]);
            return;
        }
        if (closeBoxFocused_) return;
        LeaveFocus();
        if (window_->FocusCloseBox()) {
            closeBoxFocused_ = true;
            return;
        }
    }
}

bool TForm::FocusControl(TControl* Control) {
    // A radio button that is no tab stop (unchecked in a group with a checked one) takes the focus by a
    // click or an arrow all the same.
    auto* radio = dynamic_cast<TRadioButton*>(Control);
    if (!TakesFocus(Control) && !(radio && radio->Form() == this && bool(radio->Enabled) && radio->Showing()))
        return false;
    if (Control != focused_ || closeBoxFocused_) LeaveFocus();
    focused_ = Control;
    if (Control->NativeView()) Control->NativeView()->SetFocus();
    return true;
}

// The close box's focus is not kept: a window shown again starts at its controls.
void TForm::FocusOnShow() {
    LeaveFocus();
    if (TakesFocus(focused_)) {
        focused_->NativeView()->SetFocus();
        return;
    }
    focused_ = nullptr;
    if (TControl* first = NextTabStop(nullptr, false)) FocusControl(first);
}

bool TForm::AccessKeyDown(Word key, TShiftStates shift) {
    const bool onButton = dynamic_cast<TBitBtn*>(focused_) || dynamic_cast<TRadioButton*>(focused_);
    const bool alt = shift == TShiftStates{ssAlt};
    if (!(alt || (shift.Empty() && onButton && TakesFocus(focused_)))) return false;
    if (!((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))) return false;
    for (TControl* c : TabOrdered()) {
        if (!c->CanFocus() || c->AccessKey() != key || !bool(c->Enabled) || !c->Showing()) continue;
        if (dynamic_cast<TRadioButton*>(c)) FocusControl(c);
        c->NativeClick();
        return true;
    }
    return false;
}

void TForm::ControlGone(const TControl* control) {
    if (focused_ == control) focused_ = nullptr;
}

void TForm::Show() {
    if (visible_) {
        window_->Raise();
        return;
    }
    PrepareShow();
    visible_ = true;
    window_->Show();
    FocusOnShow();
    if (OnShow) OnShow(this);
}

int TForm::ShowModal() {
    ModalResult = 0;
    const detail::ModalScope modal;
    window_->SetModal(true);
    Show();
    if (visible_) window_->WaitUntilHidden();
    window_->SetModal(false);
    return ModalResult;
}

void TForm::Hide() {
    if (!visible_) return;
    visible_ = false;
    window_->Hide();
}

void TForm::Close() {
    if (Application && Application->MainForm() == this) Application->Terminate();
    Hide();
}

void TForm::Release() {
    // Deleted from the event loop, never from inside one of the window's own events; a window that went
    // another way first (the application ending) is not deleted twice.
    native::Platform().RunLater([this, alive = alive_] {
        if (*alive) delete this;
    });
}

void TForm::Update() {
    if (visible_) window_->PaintNow();
}

void TForm::ResetRetainedDrawing() {
    // A window that was hidden and is shown again starts from its colour, as a freshly shown window does:
    // what was drawn on it while hidden must not flash up before its owner draws again. Drawing only
    // covered by another window stays, and so does drawing made before the very first show.
    if (shownBefore_ && surface_.Width() > 0) surface_.Fill(color_);
    shownBefore_ = true;
}

std::vector<TControl*> TForm::TabOrdered() const {
    std::vector<TControl*> ordered;
    std::function<void(const TWinControl*)> walk = [&](const TWinControl* parent) {
        std::vector<TControl*> children = parent->Controls();
        std::stable_sort(children.begin(), children.end(), [](TControl* a, TControl* b) {
            const int ta = a->TabOrder, tb = b->TabOrder;
            return (ta < 0 ? INT32_MAX : ta) < (tb < 0 ? INT32_MAX : tb);
        });
        for (TControl* c : children) {
            ordered.push_back(c);
            if (auto* w = dynamic_cast<TWinControl*>(c)) walk(w);
        }
    };
    walk(this);
    return ordered;
}

void TForm::PrepareShow() {
    // Centred at every show, not only the first: a window dragged aside and closed comes back centred.
    if (Position == poScreenCenter) {
        left_ = (Screen->Width - GetWidth()) / 2;
        top_ = (Screen->Height - GetHeight()) / 2;
        BoundsChanged();
    }
    ResetRetainedDrawing();
}

} // namespace vcl
