// Judging a guess against the hidden code: chips right in colour and place, and right in colour only.
#pragma once

#include <array>
#include <cstdint>

namespace rules {

using Byte = std::uint8_t;
// Four colour indexes, slot 0 (the left one) first.
using Code = std::array<Byte, 4>;

// A guess slot above this value holds no chip.
inline constexpr Byte kEmptySlot = 255;
inline constexpr Byte kEmptyLimit = 100;

struct Verdict {
    Byte exact = 0;
    Byte misplaced = 0;
    constexpr bool operator==(const Verdict&) const = default;
};

// Exact chips are marked first, so that each code position pairs with at most one guess position: exact is
// the number of agreeing slots, and exact + misplaced the sum over colours of the smaller of the two counts.
Verdict Judge(const Code& secret, const Code& guess);

} // namespace rules
