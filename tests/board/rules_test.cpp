// Tests of the rules without any window: judging a guess, and drawing codes with and without repeats.
#include "Codes.h"
#include "Judge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

// How gtest shows a verdict in a failure.
namespace rules {
void PrintTo(const Verdict& v, std::ostream* os) {
    *os << int(v.exact) << " exact, " << int(v.misplaced) << " misplaced";
}
} // namespace rules

namespace {

using rules::Code;
using rules::CodeBuffer;
using rules::Verdict;

// A fixed 64-bit generator, so every run draws the same codes; its high bits make an even draw from 0..n-1.
class Lcg {
  public:
    explicit Lcg(std::uint64_t seed) : state_(seed) {}
    int operator()(int n) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return int(((state_ >> 32) * std::uint64_t(n)) >> 32);
    }

  private:
    std::uint64_t state_;
};

// The definition the game states, counted the slow way: agreeing slots, and per colour the smaller count.
Verdict Counted(const Code& secret, const Code& guess) {
    int exact = 0, common = 0;
    for (int i = 0; i < 4; ++i)
        exact += secret[i] == guess[i];
    for (int colour = 0; colour < 8; ++colour)
        common += std::min(std::count(secret.begin(), secret.end(), colour),
                           std::count(guess.begin(), guess.end(), colour));
    return {rules::Byte(exact), rules::Byte(common - exact)};
}

Code FromIndex(int index, int colours) {
    Code c{};
    for (auto& slot : c) {
        slot = rules::Byte(index % colours);
        index /= colours;
    }
    return c;
}

struct VerdictCase {
    Code secret, guess;
    int exact, misplaced;
};

class JudgeTable : public testing::TestWithParam<VerdictCase> {};

TEST_P(JudgeTable, CountsExactThenMisplaced) {
    const VerdictCase& c = GetParam();
    EXPECT_EQ(rules::Judge(c.secret, c.guess), (Verdict{rules::Byte(c.exact), rules::Byte(c.misplaced)}));
}

INSTANTIATE_TEST_SUITE_P(Verdicts, JudgeTable,
                         testing::Values(VerdictCase{{0, 1, 2, 3}, {0, 1, 2, 3}, 4, 0},
                                           VerdictCase{{0, 0, 1, 1}, {1, 1, 0, 0}, 0, 4},
                                           VerdictCase{{0, 0, 1, 2}, {0, 1, 0, 0}, 1, 2},
                                           VerdictCase{{0, 0, 0, 1}, {0, 1, 1, 1}, 2, 0},
                                           VerdictCase{{2, 2, 1, 0}, {2, 0, 2, 2}, 1, 2},
                                           VerdictCase{{0, 1, 2, 3}, {4, 5, 6, 7}, 0, 0},
                                           // A chip paired exactly is not counted again as misplaced.
                                           VerdictCase{{5, 5, 5, 5}, {5, 6, 6, 6}, 1, 0},
                                           VerdictCase{{1, 2, 3, 4}, {4, 3, 2, 1}, 0, 4},
                                           VerdictCase{{7, 7, 6, 6}, {6, 7, 7, 7}, 1, 2},
                                           // Colour 0 must not be mistaken for an empty or marked slot.
                                           VerdictCase{{0, 0, 0, 0}, {0, 0, 0, 0}, 4, 0},
                                           VerdictCase{{3, 0, 0, 3}, {0, 3, 3, 0}, 0, 4}));

TEST(Judge, AgreesWithCountingOnEveryPairOfSixColours) {
    int wrong = 0;
    for (int s = 0; s < 1296; ++s)
        for (int g = 0; g < 1296; ++g) {
            const Code secret = FromIndex(s, 6), guess = FromIndex(g, 6);
            if (rules::Judge(secret, guess) != Counted(secret, guess) && ++wrong <= 5)
                ADD_FAILURE() << "secret " << s << " guess " << g << ": "
                              << testing::PrintToString(rules::Judge(secret, guess)) << ", expected "
                              << testing::PrintToString(Counted(secret, guess));
        }
    EXPECT_EQ(wrong, 0);
}

TEST(Judge, AgreesWithCountingOnSampledPairsOfEightColours) {
    Lcg draw(20240611);
    for (int n = 0; n < 300000; ++n) {
        const Code secret = FromIndex(draw(4096), 8), guess = FromIndex(draw(4096), 8);
        ASSERT_EQ(rules::Judge(secret, guess), Counted(secret, guess));
    }
}

TEST(DrawWithRepeats, FillsFourSlotsBelowTheColourCountAndLeavesTheRest) {
    constexpr int kDraws = 60000;
    for (int colours = 3; colours <= 8; ++colours) {
        Lcg draw{std::uint64_t(colours)};
        std::vector<int> bounds;
        std::set<Code> seen;
        for (int n = 0; n < kDraws; ++n) {
            CodeBuffer buffer;
            buffer.fill(0xEE);
            rules::DrawWithRepeats(buffer, colours, [&](int bound) {
                bounds.push_back(bound);
                return draw(bound);
            });
            for (int i = 0; i < 4; ++i)
                ASSERT_LT(buffer[i], colours);
            for (int i = 4; i < 8; ++i)
                ASSERT_EQ(buffer[i], 0xEE);
            seen.insert(Code{buffer[0], buffer[1], buffer[2], buffer[3]});
        }
        EXPECT_EQ(bounds.size(), std::size_t(4 * kDraws));
        EXPECT_EQ(std::count(bounds.begin(), bounds.end(), colours), 4 * kDraws)
            << "a draw not over the level's colours";
        // Repeats are allowed, so every code of the level turns up.
        EXPECT_EQ(int(seen.size()), colours * colours * colours * colours) << colours << " colours";
    }
}

TEST(DrawWithoutRepeats, DrawsEachSwapPartnerBelowItsPosition) {
    Lcg draw(7);
    std::vector<int> bounds;
    CodeBuffer buffer{};
    rules::DrawWithoutRepeats(buffer, [&](int bound) {
        bounds.push_back(bound);
        return draw(bound);
    });
    EXPECT_EQ(bounds, (std::vector<int>{7, 6, 5, 4, 3, 2, 1}));
}

TEST(DrawWithoutRepeats, GivesOneCycleAndEvenlyThe840CodesThatAllows) {
    Lcg draw(99);
    constexpr int kDraws = 500000;
    std::map<Code, int> counts;
    for (int n = 0; n < kDraws; ++n) {
        CodeBuffer b{};
        rules::DrawWithoutRepeats(b, std::ref(draw));
        // The whole buffer is one cycle through 0..7: following k to b[k] visits all eight.
        int k = 0, steps = 0;
        do {
            k = b[k];
            ++steps;
        } while (k != 0 && steps <= 8);
        ASSERT_EQ(steps, 8);
        const Code code{b[0], b[1], b[2], b[3]};
        ASSERT_EQ(std::set<int>(code.begin(), code.end()).size(), 4u);
        for (int slot = 0; slot < 4; ++slot)
            ASSERT_NE(code[slot], slot);
        ASSERT_FALSE(code[0] == 1 && code[1] == 0);
        ASSERT_NE(code, (Code{1, 2, 3, 0}));
        ++counts[code];
    }
    ASSERT_EQ(counts.size(), 840u);
    const double mean = double(kDraws) / 840;
    for (const auto& [code, count] : counts) {
        EXPECT_GT(count, 0.8 * mean);
        EXPECT_LT(count, 1.2 * mean);
    }
}

} // namespace
