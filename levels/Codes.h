// Drawing hidden codes for a level: independent draws with repeats, or a shuffle without them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace rules {

// Eight bytes: a level with repeats fills the first four, the level without repeats all eight.
using CodeBuffer = std::array<std::uint8_t, 8>;
// A uniform draw from 0..n-1.
using Draw = std::function<int(int n)>;

// Four independent draws from 0..colours-1 into bytes 0..3; bytes 4..7 stay as they were.
void DrawWithRepeats(CodeBuffer& code, int colours, const Draw& draw);

// A shuffle of 0..7 in which every swap partner is drawn strictly below its position (Sattolo's
// algorithm): the result is a single cycle through all eight values, so slot k never holds colour k and
// only 840 of the 1680 four-colour arrangements can occur.
void DrawWithoutRepeats(CodeBuffer& code, const Draw& draw);

} // namespace rules
