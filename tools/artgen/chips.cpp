// The glossy chips shared by the chip sheet and the icons.
#include "chips.h"

#include "strokes.h"

#include <memory>

namespace art {
namespace {

struct Look {
    Rgba base;
    double ambient;  // share of the base colour on the unlit side
    double diffuse;  // share added by the light
    double specular; // strength of the sharp highlight
    double rim;      // how dark the outline ring is (share of the base colour kept)
};

Look lookOf(Chip chip) {
    switch (chip) {
    case Chip::Blue:
        return {rgb(40, 96, 236), 0.42, 0.72, 0.9, 0.45};
    case Chip::Red:
        return {rgb(232, 36, 30), 0.42, 0.70, 0.9, 0.5};
    case Chip::Green:
        return {rgb(70, 214, 46), 0.42, 0.66, 0.8, 0.5};
    case Chip::DarkRed:
        return {rgb(136, 18, 26), 0.42, 0.72, 0.8, 0.5};
    case Chip::Yellow:
        return {rgb(255, 214, 20), 0.48, 0.60, 0.7, 0.55};
    case Chip::RedYellow:
        return {rgb(255, 214, 20), 0.46, 0.64, 0.8, 0.5};
    case Chip::White:
        return {rgb(240, 240, 234), 0.66, 0.40, 0.6, 0.58};
    case Chip::Black:
        return {rgb(44, 44, 52), 0.55, 0.65, 0.9, 0.55};
    case Chip::Covered:
        return {rgb(150, 154, 162), 0.50, 0.62, 0.6, 0.55};
    }
    return {};
}

constexpr double kPi = 3.14159265358979323846;

// Base colour at a point of the unit disc: one colour, or the red and yellow swirl.
Rgba baseAt(Chip chip, const Look& look, double u, double v) {
    if (chip != Chip::RedYellow) return look.base;
    const double rho = len(u, v);
    const double turn = (std::atan2(v, u) + 1.6 * rho) / (2 * kPi / 6.0);
    return (int(std::floor(turn + 12.0)) % 2 == 0) ? rgb(236, 34, 28) : rgb(255, 210, 24);
}

double pow2n(double x, int squarings) {
    for (int i = 0; i < squarings; ++i)
        x *= x;
    return x;
}

} // namespace

Scene chipScene(Chip chip, double cx, double cy, double radius, bool withShadow) {
    const Look look = lookOf(chip);
    // The light comes from the upper left, in front of the picture.
    const double lx = -0.45, ly = -0.6, lz = 0.66;
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double Lx = lx / ll, Ly = ly / ll, Lz = lz / ll;
    const double hx = Lx, hy = Ly, hz = Lz + 1.0;
    const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double Hx = hx / hl, Hy = hy / hl, Hz = hz / hl;

    std::shared_ptr<StrokeText> mark;
    if (chip == Chip::Covered) {
        const double cap = radius * 1.05;
        mark = std::make_shared<StrokeText>("?", cap, 0.0);
        mark->moveTo(cx - mark->width() / 2, cy - cap * 0.5);
    }

    return [=](double x, double y) -> Rgba {
        const double u = (x - cx) / radius, v = (y - cy) / radius;
        const double rho2 = u * u + v * v;
        Rgba shadow;
        if (withShadow) {
            const double d = len(x - (cx + 0.07 * radius), y - (cy + 0.12 * radius)) / radius;
            shadow = rgb(10, 12, 30, 0.34 * (1.0 - smoothstep(0.78, 1.12, d)));
        }
        if (rho2 >= 1.0) return shadow;

        const double rho = std::sqrt(rho2);
        const double z = std::sqrt(1.0 - rho2);
        const double ndl = std::fmax(0.0, u * Lx + v * Ly + z * Lz);
        const double ndh = std::fmax(0.0, u * Hx + v * Hy + z * Hz);
        const Rgba base = baseAt(chip, look, u, v);

        Rgba c = shade(base, look.ambient + look.diffuse * ndl);
        // Light bouncing back from the table brightens the lower right edge a little.
        const double bounce = smoothstep(0.55, 0.95, rho) * smoothstep(0.0, 0.7, (u + v) / 1.414);
        c = lerp(c, shade(base, 1.0), 0.35 * bounce);
        // Sharp highlight, then a soft reflection of a window across the upper half.
        const double shine = look.specular * pow2n(ndh, 6);
        c = lerp(c, rgb(255, 255, 255), clamp01(shine));
        const double gloss = 1.0 - smoothstep(0.2, 0.62, len((u + 0.18) / 1.25, (v + 0.52) / 0.6));
        c = lerp(c, rgb(255, 255, 255), 0.28 * gloss);

        if (mark) {
            const double d = mark->distance(x, y);
            const double w = radius * 0.17;
            const double ink = 1.0 - smoothstep(w - 0.5, w + 0.5, d);
            const double edge = 1.0 - smoothstep(w + 0.4, w + 1.4, d);
            c = lerp(c, shade(look.base, 0.42), 0.7 * edge);
            c = lerp(c, rgb(250, 250, 246), ink);
        }

        // A darker ring defines the edge, also for the white chip on a white board.
        const double ringIn = 1.0 - 1.7 / radius, ringOut = 1.0 - 0.5 / radius;
        c = lerp(c, shade(base, look.rim), 0.85 * smoothstep(ringIn, ringOut, rho));

        // Never pure white inside the chip: pure white is the transparent colour of the sheet.
        const double top = 252.0 / 255.0;
        c.r = std::fmin(c.r, top);
        c.g = std::fmin(c.g, top);
        c.b = std::fmin(c.b, top);
        return over(c, shadow);
    };
}

} // namespace art
