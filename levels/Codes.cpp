// Drawing hidden codes for a level.
#include "Codes.h"

#include <utility>

namespace rules {

void DrawWithRepeats(CodeBuffer& code, int colours, const Draw& draw) {
    for (int i = 0; i < 4; ++i) code[std::size_t(i)] = std::uint8_t(draw(colours));
}

void DrawWithoutRepeats(CodeBuffer& code, const Draw& draw) {
    CodeBuffer b{};
    for (int k = 0; k < 8; ++k) b[std::size_t(k)] = std::uint8_t(k);
    for (int i = 7; i >= 1; --i) {
        const int j = draw(i);
        std::swap(b[std::size_t(j)], b[std::size_t(i)]);
    }
    code = b;
}

} // namespace rules
