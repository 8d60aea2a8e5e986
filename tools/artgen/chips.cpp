// The glossy chips shared by the chip sheet and the icons.
#include "chips.h"

#include "strokes.h"

#include <QStringList>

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

// The light comes from the upper left, in front of the picture: its direction L and the half-way vector H
// between it and the viewer, which places the sharp highlight.
struct Light {
    double Lx, Ly, Lz, Hx, Hy, Hz;
};

Light theLight() {
    const double lx = -0.45, ly = -0.6, lz = 0.66;
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double Lx = lx / ll, Ly = ly / ll, Lz = lz / ll;
    const double hx = Lx, hy = Ly, hz = Lz + 1.0;
    const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    return {Lx, Ly, Lz, hx / hl, hy / hl, hz / hl};
}

// The chip's body at (u, v) of the unit disc, rho and z its distance from the centre and its height: the
// base colour under the light, and the light bouncing back from the table onto the lower right edge.
Rgba litBody(const Look& look, const Light& l, const Rgba& base, double u, double v, double rho, double z) {
    const double ndl = std::fmax(0.0, u * l.Lx + v * l.Ly + z * l.Lz);
    Rgba c = shade(base, look.ambient + look.diffuse * ndl);
    const double bounce = smoothstep(0.55, 0.95, rho) * smoothstep(0.0, 0.7, (u + v) / 1.414);
    return lerp(c, shade(base, 1.0), 0.35 * bounce);
}

// The strength of the sharp highlight at (u, v, z) of the unit sphere.
double shineAt(const Look& look, const Light& l, double u, double v, double z) {
    const double ndh = std::fmax(0.0, u * l.Hx + v * l.Hy + z * l.Hz);
    return look.specular * pow2n(ndh, 6);
}

// The gloss: a soft reflection of a window across the upper half.
double glossAt(double u, double v) {
    return 1.0 - smoothstep(0.2, 0.62, len((u + 0.18) / 1.25, (v + 0.52) / 0.6));
}

// The darker ring that defines the edge, also for the white chip on a white board.
double ringAt(double rho, double radius) {
    const double ringIn = 1.0 - 1.7 / radius, ringOut = 1.0 - 0.5 / radius;
    return 0.85 * smoothstep(ringIn, ringOut, rho);
}

QString hexColour(const Rgba& c) {
    return QString::asprintf("#%02x%02x%02x", to8(c.r), to8(c.g), to8(c.b));
}

QString num(double v) {
    return QString::number(v, 'f', 2);
}

// A gradient stop of an opaque colour at the given opacity.
QString stop(double offset, const Rgba& colour, double opacity = 1.0) {
    return QString("<stop offset=\"%1\" stop-color=\"%2\" stop-opacity=\"%3\"/>")
        .arg(QString::number(offset, 'f', 3), hexColour(colour), QString::number(opacity, 'f', 3));
}

} // namespace

Scene chipScene(Chip chip, double cx, double cy, double radius, bool withShadow) {
    const Look look = lookOf(chip);
    const Light light = theLight();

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
        const Rgba base = baseAt(chip, look, u, v);

        Rgba c = litBody(look, light, base, u, v, rho, z);
        // Sharp highlight, then the gloss.
        c = lerp(c, rgb(255, 255, 255), clamp01(shineAt(look, light, u, v, z)));
        c = lerp(c, rgb(255, 255, 255), 0.28 * glossAt(u, v));

        if (mark) {
            const double d = mark->distance(x, y);
            const double w = radius * 0.17;
            const double ink = 1.0 - smoothstep(w - 0.5, w + 0.5, d);
            const double edge = 1.0 - smoothstep(w + 0.4, w + 1.4, d);
            c = lerp(c, shade(look.base, 0.42), 0.7 * edge);
            c = lerp(c, rgb(250, 250, 246), ink);
        }

        c = lerp(c, shade(base, look.rim), ringAt(rho, radius));

        // Never pure white inside the chip: pure white is the transparent colour of the sheet.
        const double top = 252.0 / 255.0;
        c.r = std::fmin(c.r, top);
        c.g = std::fmin(c.g, top);
        c.b = std::fmin(c.b, top);
        return over(c, shadow);
    };
}

QString chipSvg(Chip chip, double cx, double cy, double radius, const QString& id, double clipX, double clipY,
                double clipSize) {
    const Look look = lookOf(chip);
    const Light light = theLight();
    const Rgba base = look.base;
    // Stops are the raster's own values sampled along one line each, so that the drawing keeps its light.
    constexpr int kStops = 12;
    QStringList defs, body;
    defs
        << QString(
               "<clipPath id=\"%1-quadrant\"><rect x=\"%2\" y=\"%3\" width=\"%4\" height=\"%4\"/></clipPath>")
               .arg(id, num(clipX), num(clipY), num(clipSize));
    defs << QString("<clipPath id=\"%1-disc\"><circle cx=\"%2\" cy=\"%3\" r=\"%4\"/></clipPath>")
                .arg(id, num(cx), num(cy), num(radius));

    // The soft shadow below and to the right.
    const double shadowReach = 1.12;
    // Even up to 0.78 of the chip's radius, then fading out.
    QString stops = stop(0, rgb(10, 12, 30), 0.34);
    for (int i = 0; i <= kStops; ++i) {
        const double d = 0.78 + (shadowReach - 0.78) * i / kStops;
        stops += stop(d / shadowReach, rgb(10, 12, 30), 0.34 * (1.0 - smoothstep(0.78, 1.12, d)));
    }
    defs << QString("<radialGradient id=\"%1-shadow\" gradientUnits=\"userSpaceOnUse\" cx=\"%2\" cy=\"%3\" "
                    "r=\"%4\">%5</radialGradient>")
                .arg(id, num(cx + 0.07 * radius), num(cy + 0.12 * radius), num(shadowReach * radius), stops);
    body << QString("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"url(#%4-shadow)\"/>")
                .arg(num(cx + 0.07 * radius), num(cy + 0.12 * radius), num(shadowReach * radius), id);

    // The lit body. The gradient's focus is the point that faces the light, and its circle runs through the
    // terminator's ends and middle, beyond which only the ambient light falls; the stops are the shading
    // along the line from the focus through the middle of the terminator.
    const double au = -light.Lx / len(light.Lx, light.Ly), av = -light.Ly / len(light.Lx, light.Ly);
    const double terminator = light.Lz; // its middle's distance from the centre
    const double back = (1.0 - terminator * terminator) / (2.0 * terminator); // the circle's centre, behind
    const double reachBody = std::sqrt(1.0 + back * back);
    stops.clear();
    for (int i = 0; i <= kStops; ++i) {
        const double t = double(i) / kStops;
        const double u = light.Lx + t * (terminator * au - light.Lx),
                     v = light.Ly + t * (terminator * av - light.Ly);
        const double rho = len(u, v);
        stops += stop(t, litBody(look, light, base, u, v, rho, std::sqrt(1.0 - rho * rho)));
    }
    defs << QString("<radialGradient id=\"%1-body\" gradientUnits=\"userSpaceOnUse\" cx=\"%2\" cy=\"%3\" "
                    "r=\"%4\" fx=\"%5\" fy=\"%6\">%7</radialGradient>")
                .arg(id, num(cx - back * au * radius), num(cy - back * av * radius), num(reachBody * radius),
                     num(cx + light.Lx * radius), num(cy + light.Ly * radius), stops);
    body << QString("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"url(#%4-body)\"/>")
                .arg(num(cx), num(cy), num(radius), id);

    // The sharp highlight, round about the point that mirrors the light to the viewer.
    const double hu = light.Hx, hv = light.Hy, reach = 0.4;
    stops.clear();
    for (int i = 0; i <= kStops; ++i) {
        const double t = double(i) / kStops;
        const double u = hu + t * reach, v = hv;
        stops +=
            stop(t, rgb(255, 255, 255), clamp01(shineAt(look, light, u, v, std::sqrt(1.0 - u * u - v * v))));
    }
    defs << QString("<radialGradient id=\"%1-shine\">%2</radialGradient>").arg(id, stops);
    body << QString("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"url(#%4-shine)\"/>")
                .arg(num(cx + hu * radius), num(cy + hv * radius), num(reach * radius), id);

    // The gloss across the upper half, an ellipse fading outwards.
    stops.clear();
    for (int i = 0; i <= kStops; ++i) {
        const double t = double(i) / kStops;
        stops += stop(t, rgb(255, 255, 255), 0.28 * glossAt(-0.18 + t * 1.25 * 0.62, -0.52));
    }
    defs << QString("<radialGradient id=\"%1-gloss\">%2</radialGradient>").arg(id, stops);
    body << QString("<ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"url(#%5-gloss)\" "
                    "clip-path=\"url(#%5-disc)\"/>")
                .arg(num(cx - 0.18 * radius), num(cy - 0.52 * radius), num(1.25 * 0.62 * radius),
                     num(0.6 * 0.62 * radius), id);

    // The darker ring at the edge, as wide as at the largest raster size.
    constexpr double kRingRadius = 57.6;
    stops.clear();
    for (int i = 0; i <= kStops; ++i) {
        const double rho = 0.96 + 0.04 * i / kStops;
        stops += stop(rho, shade(base, look.rim), ringAt(rho, kRingRadius));
    }
    defs << QString("<radialGradient id=\"%1-ring\">%2</radialGradient>").arg(id, stops);
    body << QString("<circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"url(#%4-ring)\"/>")
                .arg(num(cx), num(cy), num(radius), id);

    return QString("<defs>%1</defs>\n<g clip-path=\"url(#%2-quadrant)\">%3</g>\n")
        .arg(defs.join(""), id, body.join(""));
}

} // namespace art
