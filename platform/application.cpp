// The application object, window creation and the start-up hooks: what every front end shares.
#include "Forms.h"
#include "Platform.h"
#include "Vcl.h"
#include "hooks.h"

namespace vcl {

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
    DestroyComponents();
}

void TApplication::Initialize() {}

TForm* TApplication::MakeForm(TForm* (*make)(TComponent*)) {
    TForm* form = make(this);
    FormCreated(form);
    return form;
}

void TApplication::FormCreated(TForm* form) {
    if (!mainForm_) mainForm_ = form;
}

void TApplication::Run() {
    if (mainForm_ && !terminated_) mainForm_->Show();
    if (!terminated_) native::Platform().Run();
}

void TApplication::Terminate() {
    terminated_ = true;
    native::Platform().Quit();
}

bool TApplication::HelpCommand(int Command, int Data) {
    if (const auto& hook = detail::HelpHook()) {
        hook(seams::HelpRecord{helpFile_, Command, Data});
        return true;
    }
    if (native::Platform().StartHelpViewer(helpFile_, Command, Data)) return true;
    // A bad help file is reported by the viewer itself; a viewer that never starts can tell no one.
    detail::ShowBox(TBoxKind::Plain, title_, "ヘルプ ビューアーを起動できません。", {"OK"}, {mrOk});
    return false;
}

void TApplication::SetTitle(String v) {
    title_ = std::move(v);
    native::Platform().SetApplicationTitle(title_);
}

void TApplication::SetVersionInfo(const TVersionInfo& Info) {
    version_ = Info;
}

void TApplication::ShowException(const std::exception& E) {
    detail::ShowBox(TBoxKind::Error, title_, E.what(), {"OK"}, {1});
}

// ---- TScreen --------------------------------------------------------------------------------------------

int TScreen::GetWidth() const {
    if (const auto [w, h] = detail::ScreenOverride(); w > 0) return w;
    return native::Platform().ScreenSize().width;
}

int TScreen::GetHeight() const {
    if (const auto [w, h] = detail::ScreenOverride(); h > 0) return h;
    return native::Platform().ScreenSize().height;
}

// ---- Start, start-up hooks and stop ---------------------------------------------------------------------

namespace {

std::vector<void (*)()>& StartupHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

int gModalDepth = 0;

} // namespace

namespace detail {

ModalScope::ModalScope() {
    ++gModalDepth;
}
ModalScope::~ModalScope() {
    --gModalDepth;
}
bool ModalScope::Active() {
    return gModalDepth > 0;
}

} // namespace detail

bool RegisterStartup(void (*hook)()) {
    StartupHooks().push_back(hook);
    return true;
}

void StartPlatform() {
    native::Platform().Start();
    Application = new TApplication(nullptr);
    Screen = new TScreen;
}

void RunStartupHooks() {
    for (auto hook : StartupHooks())
        hook();
}

void StopPlatform() {
    native::Platform().EndHelpViewers();
    delete Application;
    Application = nullptr;
    delete Screen;
    Screen = nullptr;
}

} // namespace vcl
