// Judging a guess against the hidden code.
#include "Judge.h"

namespace rules {

Verdict Judge(const Code& secret, const Code& guess) {
    Code s = secret, g = guess;
    Verdict v;
    // Marks lie outside the colour range and differ between the two arrays, so a marked slot never
    // matches again.
    for (int i = 0; i < 4; ++i)
        if (s[i] == g[i]) {
            ++v.exact;
            s[i] = Byte(100 + i);
            g[i] = Byte(200 + i);
        }
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (s[i] == g[j]) {
                ++v.misplaced;
                s[i] = Byte(150 + i);
                g[j] = Byte(250 + i);
            }
    return v;
}

} // namespace rules
