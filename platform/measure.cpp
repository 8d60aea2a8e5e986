// Text extents, cached: fonts do not change while the program runs, and a label that is given its font
// property by property measures the same text again at each step.
#include "measure.h"

#include <map>
#include <tuple>

namespace vcl::detail {

native::Size TextExtent(const TFont& font, const String& text) {
    using Key = std::tuple<String, int, int, std::uint8_t, String>;
    static std::map<Key, native::Size> cache;
    TFontStyles style = font.Style;
    int styleBits = 0;
    for (TFontStyle s : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
        styleBits = styleBits << 1 | (style.Contains(s) ? 1 : 0);
    Key key{font.Name, font.Height, styleBits, std::uint8_t(TFontCharset(font.Charset)), text};
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
    const native::Size size = native::Platform().TextExtent(font, text);
    cache.emplace(std::move(key), size);
    return size;
}

} // namespace vcl::detail
