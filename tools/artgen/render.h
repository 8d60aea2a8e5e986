// Per-pixel software rendering used by every picture, so the output never depends on Qt's rasteriser.
#pragma once

#include <QImage>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace art {

// Premultiplied colour, channels 0..1. Plain doubles and only + - * / sqrt keep results identical everywhere.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

inline Rgba rgb(int r, int g, int b, double alpha = 1.0) {
    return {r / 255.0 * alpha, g / 255.0 * alpha, b / 255.0 * alpha, alpha};
}
inline Rgba scaled(Rgba c, double k) {
    return {c.r * k, c.g * k, c.b * k, c.a * k};
}
inline Rgba over(Rgba top, Rgba below) {
    const double k = 1.0 - top.a;
    return {top.r + below.r * k, top.g + below.g * k, top.b + below.b * k, top.a + below.a * k};
}
inline Rgba lerp(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Multiplies an opaque colour's channels (light and shade), leaving alpha.
inline Rgba shade(Rgba c, double k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

inline double clamp01(double v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline double smoothstep(double e0, double e1, double x) {
    const double t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
inline double len(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// Distance from p to the segment a-b.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by);
// Signed distance to an axis-aligned box with rounded corners (negative inside).
double roundedBoxDistance(double px, double py, double cx, double cy, double halfW, double halfH,
                          double radius);

// Integer hash and smooth value noise in 0..1, for stone texture and tone variation.
uint32_t hash(int x, int y, int seed);
double hash01(int x, int y, int seed);
double valueNoise(double x, double y, int seed);

using Scene = std::function<Rgba(double x, double y)>;

// The scene drawn `scale` times finer: a picture `scale` times the size that shows at (x, y) what the scene
// shows at (x / scale, y / scale).
inline Scene magnified(Scene scene, int scale) {
    if (scale == 1) return scene;
    return [scene = std::move(scene), scale](double x, double y) { return scene(x / scale, y / scale); };
}

// A floating-point picture that scenes are composited onto.
class Canvas {
  public:
    Canvas(int width, int height, Rgba fill = {});
    int width() const { return w_; }
    int height() const { return h_; }
    Rgba& at(int x, int y) { return px_[size_t(y) * w_ + x]; }
    const Rgba& at(int x, int y) const { return px_[size_t(y) * w_ + x]; }

    // Composites the scene over the rectangle (x0, y0, x1, y1), averaging samples x samples points a pixel.
    void paint(const Scene& scene, int samples, int x0, int y0, int x1, int y1);
    void paint(const Scene& scene, int samples) { paint(scene, samples, 0, 0, w_, h_); }

    // Opaque 8-bit copy (alpha ignored: the canvas is expected to be opaque).
    QImage toRgb32() const;
    // 8-bit copy with straight alpha.
    QImage toArgb32() const;

  private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// Rounds a 0..1 channel to 0..255.
int to8(double v);

// Sets the resolution every written picture carries, so headers never depend on the machine's screen.
void setStandardResolution(QImage& image);

} // namespace art
