// The layer's own access to the seams that tests set.
#pragma once

#include "Seams.h"

namespace vcl::detail {

const seams::MessageHook& MessageHook();
const std::function<void(const seams::HelpRecord&)>& HelpHook();
const std::function<std::uint32_t()>& SeedSource();
// 0 x 0 when no size is pretended.
std::pair<int, int> ScreenOverride();

// While one lives, a modal window or a message box waits for the player.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
    static bool Active();
};

// Shows one message box (or hands it to the hook) and returns the modal result of the button chosen.
int ShowBox(TBoxKind kind, const String& caption, const String& text, const std::vector<String>& buttons,
            const std::vector<int>& results);

} // namespace vcl::detail
