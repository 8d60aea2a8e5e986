// The layer's own access to the seams that tests set.
#pragma once

#include "Testing.h"

namespace vcl::detail {

const testing::MessageHook& MessageHook();
const std::function<void(const testing::HelpRecord&)>& HelpHook();
const std::function<std::uint32_t()>& SeedSource();
// 0 x 0 when no size is pretended.
std::pair<int, int> ScreenOverride();

// Shows one message box (or hands it to the hook) and returns the modal result of the button chosen.
int ShowBox(testing::BoxKind kind, const String& caption, const String& text, const std::vector<String>& buttons,
            const std::vector<int>& results);

} // namespace vcl::detail
