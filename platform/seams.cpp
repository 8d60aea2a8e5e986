// Seams through which tests stand in for the player.
#include "hooks.h"

namespace vcl {

namespace {

seams::MessageHook gMessageHook;
std::function<void(const seams::HelpRecord&)> gHelpHook;
std::function<std::uint32_t()> gSeedSource;
std::pair<int, int> gScreen{0, 0};

} // namespace

namespace detail {

const seams::MessageHook& MessageHook() { return gMessageHook; }
const std::function<void(const seams::HelpRecord&)>& HelpHook() { return gHelpHook; }
const std::function<std::uint32_t()>& SeedSource() { return gSeedSource; }
std::pair<int, int> ScreenOverride() { return gScreen; }

} // namespace detail

namespace seams {

void SetMessageHook(MessageHook hook) { gMessageHook = std::move(hook); }
void SetHelpHook(std::function<void(const HelpRecord&)> hook) { gHelpHook = std::move(hook); }
void SetSeedSource(std::function<std::uint32_t()> source) { gSeedSource = std::move(source); }
void SetScreenSize(int width, int height) { gScreen = {width, height}; }

MessageRecorder::MessageRecorder() : previous_(gMessageHook) {
    SetMessageHook([this](const MessageRecord& r) {
        records_.push_back(r);
        return 0;
    });
}
MessageRecorder::~MessageRecorder() { SetMessageHook(std::move(previous_)); }

HelpRecorder::HelpRecorder() : previous_(gHelpHook) {
    SetHelpHook([this](const HelpRecord& r) { records_.push_back(r); });
}
HelpRecorder::~HelpRecorder() { SetHelpHook(std::move(previous_)); }

} // namespace seams

} // namespace vcl
