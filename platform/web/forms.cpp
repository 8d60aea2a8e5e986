// Windows, the application object and the screen as windows of the page's desktop.
#include "Forms.h"
#include "Platform.h"
#include "Vcl.h"
#include "desk.h"
#include "frontend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unordered_set>

namespace vcl {

using web::Element;
using web::Event;
using web::Kind;

namespace {

// clang-format off
EM_JS(int, js_open_help, (const char* file), { return Module.desk.openHelp(UTF8ToString(file)) ? 1 : 0; });
EM_JS(void, js_close_help, (), { Module.desk.closeHelp(); });
EM_JS(void, js_version, (const char* product, const char* file), {
    Module.desk.version = { product: UTF8ToString(product), file: UTF8ToString(file) };
});
EM_JS(int, js_screen_width, (), { return Module.desk.screenSize()[0]; });
EM_JS(int, js_screen_height, (), { return Module.desk.screenSize()[1]; });
EM_JS(void, js_later, (int token), { Module.desk.later(token); });
EM_JS(void, js_terminate, (), { Module.desk.terminate(); });
EM_JS(void, js_started, (), { Module.desk.started(); });
EM_JS(void, js_key_result, (int key), { Module.desk.keyResult = key; });
// clang-format on

// Forms that are alive, so that a release the page runs late never reaches a form that went another way.
std::unordered_set<TForm*>& LiveForms() {
    static std::unordered_set<TForm*> forms;
    return forms;
}

std::vector<std::function<void()>>& LaterQueue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

// Runs the task once the page's event loop gets to it, never from inside the event that asked for it.
void Later(std::function<void()> task) {
    LaterQueue().push_back(std::move(task));
    js_later(int(LaterQueue().size()));
}

} // namespace

// The window: caption bar, menu bar and client area, built by the page around the client size it is given.
class FormWindow : public Element {
public:
    explicit FormWindow(TForm* form) : Element(Kind::Window) {
        OnEvent = [this, form](Event event, int a, int b) {
            switch (event) {
            case Event::Close: form->CloseRequested(); break;
            case Event::Moved: Move(a, b); break;
            case Event::Click: form->Click(); break;
            case Event::Checked: break;
            case Event::Key: return Key(form, a, b);
            }
            return a;
        };
    }

private:
    // With KeyPreview the form sees a key pressed anywhere in it before the control with the focus.
    static int Key(TForm* form, int code, int modifiers) {
        if (!form->KeyPreview || !form->OnKeyDown) return code;
        TShiftStates shift;
        if (modifiers & 1) shift = shift << ssShift;
        if (modifiers & 2) shift = shift << ssCtrl;
        if (modifiers & 4) shift = shift << ssAlt;
        Word key = Word(code);
        form->OnKeyDown(form, key, shift);
        // The page keeps the key from the focused control when the handler used it up.
        js_key_result(key);
        return key;
    }
};

// ---- TForm ----------------------------------------------------------------------------------------------

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner), client_(nullptr) {
    window_ = new FormWindow(this);
    AttachWidget(window_);
    visible_ = false;
    window_->SetVisible(false);
    window_->ShowSurface(&surface_);
    surface_.OnChanged = [this](const TRect& r) { window_->Invalidate(r); };
    ApplyWindowFlags();
    ApplyGeometry();
    ColorChanged();
    LiveForms().insert(this);
}

TForm::~TForm() {
    LiveForms().erase(this);
    DestroyComponents();
    if (Application && Application->mainForm_ == this) Application->mainForm_ = nullptr;
}

NativeWidget* TForm::ClientWidget() const { return window_; }
NativeWidget* TForm::Window() const { return window_; }

int TForm::MenuHeight() const { return menu_ && menu_->Items->Count() > 0 ? NonClientMetrics::kMenuBar : 0; }

int TForm::GetLeft() const { return window_->X(); }
void TForm::SetLeft(int v) { window_->Move(v, window_->Y()); }
int TForm::GetTop() const { return window_->Y(); }
void TForm::SetTop(int v) { window_->Move(window_->X(), v); }

void TForm::ApplyGeometry() {
    // The element's size is the client area's; the page adds the frame, the caption and the menu bar.
    window_->Set("menu", MenuHeight());
    window_->Resize(clientWidth_, clientHeight_);
    if (surface_.Width() > 0) surface_.Resize(clientWidth_, clientHeight_, color_);
}

void TForm::ApplyWindowFlags() {
    window_->Set("border", int(borderStyle_));
    window_->Set("closeBox", borderIcons_.Contains(biSystemMenu) ? 1 : 0);
}

void TForm::RebuildMenuBar() {
    // The menu bar's items are the top items of the menu, as children of the window.
    if (menu_)
        for (int i = 0; i < menu_->Items->Count(); ++i) menu_->Items->Items(i)->Action()->SetParent(window_);
    ApplyGeometry();
}

bool TForm::GetVisible() const { return window_->Visible(); }
void TForm::CaptionChanged() { window_->SetText(caption_); }
void TForm::ColorChanged() {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(color_.rgb));
    window_->Set("background", String(text));
}
void TForm::FontChanged() { TControl::FontChanged(); }

void TForm::ApplyTabOrder() {
    // The page moves the focus along this chain with Tab and Shift+Tab, within the window; the bevels'
    // plain fields reach the page here too, before the first show.
    String chain;
    for (TControl* c : TabOrdered()) {
        if (dynamic_cast<TBitBtn*>(c) || dynamic_cast<TRadioButton*>(c) || dynamic_cast<TMemo*>(c))
            chain += (chain.empty() ? "" : ",") + std::to_string(c->Widget()->Id());
        if (auto* bevel = dynamic_cast<TBevel*>(c))
            bevel->Widget()->Set("bevel", String(bevel->Style == bsLowered ? "lowered" : "raised") +
                                              (bevel->Shape == bsFrame ? " frame" : " box"));
    }
    window_->Set("tabs", chain);
}

void TForm::Show() {
    if (window_->Visible()) {
        window_->Set("raise", 1);
        return;
    }
    PrepareShow();
    window_->SetVisible(true);
    window_->Set("raise", 1);
    Shown();
}

int TForm::ShowModal() {
    ModalResult = 0;
    inModal_ = true;
    window_->Set("modal", 1);
    Show();
    while (window_->Visible()) web::Yield(20);
    window_->Set("modal", 0);
    inModal_ = false;
    return ModalResult;
}

void TForm::Hide() { window_->SetVisible(false); }

void TForm::Release() {
    Later([this] {
        if (LiveForms().contains(this)) delete this;
    });
}

void TForm::Update() {
    if (!window_->Visible()) return;
    window_->Paint();
    // Let the page draw a frame before the program goes on.
    web::Yield(0);
}

// ---- TApplication ---------------------------------------------------------------------------------------

void TApplication::Run() {
    // The main window's menu takes the keys that no other window uses.
    if (mainForm_) mainForm_->Window()->Set("main", 1);
    if (mainForm_ && !terminated_) mainForm_->Show();
    // The page's events drive the program from here on; main() returns and the program stays.
    js_started();
}

void TApplication::Terminate() {
    terminated_ = true;
    js_terminate();
}

namespace detail {

bool StartHelpViewer(const String& file, int, int) { return js_open_help(file.c_str()) != 0; }

void EndHelpViewers() { js_close_help(); }

void PublishVersion(const TVersionInfo& info) { js_version(info.ProductVersion.c_str(), info.FileVersion.c_str()); }

std::pair<int, int> NativeScreenSize() { return {js_screen_width(), js_screen_height()}; }

} // namespace detail

// ---- Start and stop -------------------------------------------------------------------------------------

void StartPlatform() {
    Application = new TApplication(nullptr);
    Screen = new TScreen;
}

} // namespace vcl

extern "C" {

// Runs what Later queued, in order.
EMSCRIPTEN_KEEPALIVE void hc_run_later() {
    auto tasks = std::move(vcl::LaterQueue());
    vcl::LaterQueue().clear();
    for (auto& task : tasks) task();
}
}
