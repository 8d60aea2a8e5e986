// The application object, window creation and the start-up hooks: what every front end shares.
#include "Forms.h"
#include "Platform.h"
#include "Vcl.h"
#include "frontend.h"
#include "hooks.h"

namespace vcl {

TApplication* Application = nullptr;
TScreen* Screen = nullptr;

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() { DestroyComponents(); }

void TApplication::Initialize() {}

void TApplication::FormCreated(TForm* form) {
    if (!mainForm_) mainForm_ = form;
}

bool TApplication::HelpCommand(int Command, int Data) {
    if (const auto& hook = detail::HelpHook()) {
        hook(testing::HelpRecord{helpFile_, Command, Data});
        return true;
    }
    if (detail::StartHelpViewer(helpFile_, Command, Data)) return true;
    // A bad help file is reported by the viewer itself; a viewer that never starts can tell no one.
    detail::ShowBox(testing::BoxKind::Plain, title_, "ヘルプ ビューアーを起動できません。", {"OK"}, {mrOk});
    return false;
}

void TApplication::SetVersionInfo(const TVersionInfo& Info) {
    version_ = Info;
    detail::PublishVersion(Info);
}

void TApplication::ShowException(const std::exception& E) {
    detail::ShowBox(testing::BoxKind::Error, title_, E.what(), {"OK"}, {1});
}

// ---- TScreen --------------------------------------------------------------------------------------------

int TScreen::GetWidth() const {
    if (const auto [w, h] = detail::ScreenOverride(); w > 0) return w;
    return detail::NativeScreenSize().first;
}

int TScreen::GetHeight() const {
    if (const auto [w, h] = detail::ScreenOverride(); h > 0) return h;
    return detail::NativeScreenSize().second;
}

// ---- Start-up hooks -------------------------------------------------------------------------------------

namespace {

std::vector<void (*)()>& StartupHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

} // namespace

bool RegisterStartup(void (*hook)()) {
    StartupHooks().push_back(hook);
    return true;
}

void RunStartupHooks() {
    for (auto hook : StartupHooks()) hook();
}

void StopPlatform() {
    detail::EndHelpViewers();
    delete Application;
    Application = nullptr;
    delete Screen;
    Screen = nullptr;
}

} // namespace vcl
