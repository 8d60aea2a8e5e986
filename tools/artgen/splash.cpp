// The splash picture: the title in dark red over a grey stone wall with dark red joints, in 256 colours.
#include "pictures.h"
#include "render.h"
#include "strokes.h"

#include <algorithm>
#include <map>

namespace art {
namespace {

constexpr int kWidth = 134, kHeight = 132;

// The wall: courses of stones of varying height, each course cut into stones of varying width.
class Wall {
  public:
    Wall() {
        const int heights[] = {17, 21, 15, 19, 23, 16, 20, 18, 22};
        int y = -6;
        for (int i = 0; y < kHeight; ++i) {
            Course c;
            c.top = y;
            c.bottom = y + heights[i % 9];
            int x = -int(hash01(i, 0, 11) * 22.0);
            for (int k = 0; x < kWidth; ++k) {
                c.edges.push_back(x);
                x += 20 + int(hash01(i, k, 12) * 17.0);
            }
            c.edges.push_back(x);
            courses_.push_back(c);
            y = c.bottom;
        }
    }

    Rgba at(double x, double y) const {
        size_t ci = 0;
        while (ci + 1 < courses_.size() && y >= courses_[ci].bottom)
            ++ci;
        const Course& c = courses_[ci];
        size_t si = 0;
        while (si + 2 < c.edges.size() && x >= c.edges[si + 1])
            ++si;
        const double x0 = c.edges[si], x1 = c.edges[si + 1];
        const double cx = (x0 + x1) / 2, cy = (c.top + c.bottom) / 2.0;
        const double hw = (x1 - x0) / 2 - 1.1, hh = (c.bottom - c.top) / 2.0 - 1.1;
        auto sdf = [&](double px, double py) { return roundedBoxDistance(px, py, cx, cy, hw, hh, 3.5); };
        const double d = sdf(x, y);

        const double grit = valueNoise(x * 0.9, y * 0.9, 5) - 0.5;
        const Rgba mortar = shade(rgb(112, 24, 24), 0.9 + 0.25 * grit);
        if (d >= 0.5) return mortar;

        const int seed = int(ci) * 97 + int(si);
        const double tone = 0.80 + 0.30 * hash01(seed, 1, 13);
        const double cloud = valueNoise(x * 0.16 + seed, y * 0.16, 7) - 0.5;
        const double speck = valueNoise(x * 0.8, y * 0.8, 9) - 0.5;
        Rgba stone = shade(rgb(146, 144, 140), tone + 0.22 * cloud + 0.12 * speck);
        // Rounded edges: faces turned to the upper left are lit, those turned away fall in shade.
        const double e = 0.5;
        const double nx = sdf(x + e, y) - sdf(x - e, y), ny = sdf(x, y + e) - sdf(x, y - e);
        const double nl = len(nx, ny);
        const double facing = nl > 0 ? -(nx * 0.6 + ny * 0.8) / nl : 0.0;
        const double rim = smoothstep(-3.5, 0.0, d);
        stone = shade(stone, 1.0 + 0.32 * facing * rim);
        return lerp(stone, mortar, smoothstep(-0.5, 0.5, d));
    }

  private:
    struct Course {
        int top, bottom;
        std::vector<int> edges;
    };
    std::vector<Course> courses_;
};

// Median cut: splits the colour boxes along their widest channel until there are at most 256.
std::vector<QRgb> medianCut(const std::map<QRgb, int>& histogram) {
    struct Entry {
        QRgb colour;
        int count;
    };
    using Box = std::vector<Entry>;
    std::vector<Box> boxes(1);
    for (const auto& [colour, count] : histogram)
        boxes[0].push_back({colour, count});
    auto channel = [](QRgb c, int ch) { return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c); };
    auto widest = [&](const Box& b, int& range) {
        int best = 0;
        range = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int lo = 255, hi = 0;
            for (const Entry& e : b) {
                lo = std::min(lo, channel(e.colour, ch));
                hi = std::max(hi, channel(e.colour, ch));
            }
            if (hi - lo > range) {
                range = hi - lo;
                best = ch;
            }
        }
        return best;
    };
    while (boxes.size() < 256) {
        // Split the box with the most pixels times colour spread; the first such box on ties.
        size_t pick = 0;
        double score = -1;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].size() < 2) continue;
            int range;
            widest(boxes[i], range);
            double pixels = 0;
            for (const Entry& e : boxes[i])
                pixels += e.count;
            const double s = pixels * range;
            if (s > score) {
                score = s;
                pick = i;
            }
        }
        if (score <= 0) break;
        Box& b = boxes[pick];
        int range;
        const int ch = widest(b, range);
        std::stable_sort(b.begin(), b.end(), [&](const Entry& l, const Entry& r) {
            return channel(l.colour, ch) < channel(r.colour, ch);
        });
        double total = 0;
        for (const Entry& e : b)
            total += e.count;
        double run = 0;
        size_t cut = 1;
        for (; cut < b.size() - 1; ++cut) {
            run += b[cut - 1].count;
            if (run * 2 >= total) break;
        }
        Box upper(b.begin() + long(cut), b.end());
        b.resize(cut);
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (const Box& b : boxes) {
        double r = 0, g = 0, bl = 0, n = 0;
        for (const Entry& e : b) {
            r += qRed(e.colour) * double(e.count);
            g += qGreen(e.colour) * double(e.count);
            bl += qBlue(e.colour) * double(e.count);
            n += e.count;
        }
        palette.push_back(qRgb(int(r / n + 0.5), int(g / n + 0.5), int(bl / n + 0.5)));
    }
    std::sort(palette.begin(), palette.end());
    palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
    return palette;
}

QImage toIndexed(const QImage& rgb) {
    std::map<QRgb, int> histogram;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            ++histogram[rgb.pixel(x, y)];
    QList<QRgb> table;
    for (QRgb c : medianCut(histogram))
        table.append(c);
    // The file always carries a full 256-entry palette.
    while (table.size() < 256)
        table.append(qRgb(0, 0, 0));

    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    std::map<QRgb, int> nearest;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            auto it = nearest.find(c);
            if (it == nearest.end()) {
                int best = 0, bestDistance = 1 << 30;
                for (int i = 0; i < table.size(); ++i) {
                    const int dr = qRed(c) - qRed(table[i]), dg = qGreen(c) - qGreen(table[i]),
                              db = qBlue(c) - qBlue(table[i]);
                    const int dist = dr * dr + dg * dg + db * db;
                    if (dist < bestDistance) {
                        bestDistance = dist;
                        best = i;
                    }
                }
                it = nearest.emplace(c, best).first;
            }
            indexed.setPixel(x, y, uint(it->second));
        }
    setStandardResolution(indexed);
    return indexed;
}

} // namespace

QImage makeSplash(int scale) {
    Canvas canvas(kWidth * scale, kHeight * scale);
    const Wall wall;
    canvas.paint(magnified([&](double x, double y) { return wall.at(x, y); }, scale), 4);

    const double cap = 29.0, pitch = 42.0, top = 8.0;
    const double half = 2.9;    // half the stroke width of the letters
    const double outline = 1.7; // light rim that lifts the letters off the wall
    const char* lines[] = {"Hue", "Crac", "ker"};
    std::vector<StrokeText> title;
    for (int i = 0; i < 3; ++i) {
        StrokeText t(lines[i], cap, 2 * half + 2 * outline - 1.2);
        t.moveTo((kWidth - t.width()) / 2.0, top + pitch * i);
        title.push_back(t);
    }
    const double reach = half + outline + 2.0; // nothing of the title lies farther out
    auto distance = [&](double x, double y) {
        double d = reach;
        for (const StrokeText& t : title)
            d = t.distance(x, y, d);
        return d;
    };
    canvas.paint(magnified(
        [&](double x, double y) -> Rgba {
            // A soft shadow below and to the right, the cream rim, then the letter with a lit top.
            const double ds = distance(x - 1.6, y - 2.2);
            const Rgba shadow =
                rgb(20, 6, 6, 0.55 * (1.0 - smoothstep(half + outline - 0.8, half + outline + 1.6, ds)));
            const double d = distance(x, y);
            if (d > half + outline) return shadow;
            const double row = std::fmod(y - top, pitch) / cap; // 0 at the cap top, 1 at the baseline
            Rgba letter = lerp(rgb(196, 40, 40), rgb(112, 8, 14), clamp01(row));
            if (d > half) letter = rgb(252, 236, 206);
            return over(letter, shadow);
        }, scale),
        5);
    return toIndexed(canvas.toRgb32());
}

} // namespace art
