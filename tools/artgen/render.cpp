// Per-pixel software rendering used by every picture, so the output never depends on Qt's rasteriser.
#include "render.h"

#include <algorithm>
#include <thread>

namespace art {

namespace {
// The machine may be shared: the generator takes at most this many cores.
constexpr int kMaxThreads = 8;
} // namespace

double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / l2 : 0.0;
    t = clamp01(t);
    return len(px - (ax + t * dx), py - (ay + t * dy));
}

double roundedBoxDistance(double px, double py, double cx, double cy, double halfW, double halfH,
                          double radius) {
    const double qx = std::fabs(px - cx) - (halfW - radius);
    const double qy = std::fabs(py - cy) - (halfH - radius);
    const double outside = len(qx > 0 ? qx : 0, qy > 0 ? qy : 0);
    const double inside = std::fmin(std::fmax(qx, qy), 0.0);
    return outside + inside - radius;
}

uint32_t hash(int x, int y, int seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    h *= 2654435761u;
    return h ^ (h >> 15);
}

double hash01(int x, int y, int seed) {
    return (hash(x, y, seed) & 0xffffff) / double(0xffffff);
}

double valueNoise(double x, double y, int seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double tx = smoothstep(0, 1, x - fx), ty = smoothstep(0, 1, y - fy);
    const double a = hash01(ix, iy, seed), b = hash01(ix + 1, iy, seed);
    const double c = hash01(ix, iy + 1, seed), d = hash01(ix + 1, iy + 1, seed);
    const double top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

Canvas::Canvas(int width, int height, Rgba fill) : w_(width), h_(height), px_(size_t(width) * height, fill) {}

void Canvas::paint(const Scene& scene, int samples, int x0, int y0, int x1, int y1) {
    const double weight = 1.0 / (samples * samples);
    auto rows = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            for (int x = x0; x < x1; ++x) {
                Rgba sum;
                for (int j = 0; j < samples; ++j) {
                    for (int i = 0; i < samples; ++i) {
                        const Rgba s = scene(x + (i + 0.5) / samples, y + (j + 0.5) / samples);
                        sum.r += s.r;
                        sum.g += s.g;
                        sum.b += s.b;
                        sum.a += s.a;
                    }
                }
                at(x, y) = over(scaled(sum, weight), at(x, y));
            }
        }
    };
    // Every pixel depends on its own samples alone, so bands of rows are drawn side by side with the same
    // result as one after another; scenes are pure functions and safe to call from several threads.
    const int height = y1 - y0;
    const int bands = std::min({int(std::thread::hardware_concurrency()), kMaxThreads, height / 8});
    if (bands <= 1) {
        rows(y0, y1);
        return;
    }
    std::vector<std::thread> workers;
    for (int b = 1; b < bands; ++b)
        workers.emplace_back(rows, y0 + height * b / bands, y0 + height * (b + 1) / bands);
    rows(y0, y0 + height / bands);
    for (std::thread& w : workers)
        w.join();
}

int to8(double v) {
    const double s = std::floor(clamp01(v) * 255.0 + 0.5);
    return int(s);
}

QImage Canvas::toRgb32() const {
    QImage image(w_, h_, QImage::Format_RGB32);
    for (int y = 0; y < h_; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w_; ++x) {
            const Rgba& c = at(x, y);
            line[x] = qRgb(to8(c.r), to8(c.g), to8(c.b));
        }
    }
    setStandardResolution(image);
    return image;
}

QImage Canvas::toArgb32() const {
    QImage image(w_, h_, QImage::Format_ARGB32);
    for (int y = 0; y < h_; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w_; ++x) {
            const Rgba& c = at(x, y);
            const int a = to8(c.a);
            if (a == 0) {
                line[x] = 0;
                continue;
            }
            line[x] = qRgba(to8(c.r / c.a), to8(c.g / c.a), to8(c.b / c.a), a);
        }
    }
    setStandardResolution(image);
    return image;
}

void setStandardResolution(QImage& image) {
    // 96 dots per inch, the classic Windows value.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
}

} // namespace art
