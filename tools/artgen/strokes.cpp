// A small rounded stroke font (digits, "?" and the letters of the title) drawn as distance fields.
#include "strokes.h"

#include "render.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace art {
namespace {

// Glyph coordinates: y grows downwards, 0 is the top of a capital or digit, 1 the baseline.
using Polyline = std::vector<Point>;
struct Glyph {
    double width;
    std::vector<Polyline> strokes;
};

constexpr double kXHeightTop = 0.36; // top of the lower-case letters
constexpr double kPi = 3.14159265358979323846;

// Points of an elliptical arc, angles in degrees counter-clockwise as seen on screen (0 = right, 90 = up).
Polyline arc(double cx, double cy, double rx, double ry, double fromDeg, double toDeg) {
    const int steps = std::max(2, int(std::fabs(toDeg - fromDeg) / 7.5));
    Polyline points;
    for (int i = 0; i <= steps; ++i) {
        const double a = (fromDeg + (toDeg - fromDeg) * i / steps) * kPi / 180.0;
        points.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
    return points;
}

Polyline join(std::initializer_list<Polyline> parts) {
    Polyline all;
    for (const Polyline& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

Glyph rotated(const Glyph& g) {
    Glyph r{g.width, {}};
    for (const Polyline& line : g.strokes) {
        Polyline turned;
        for (const Point& p : line)
            turned.push_back({g.width - p.x, 1.0 - p.y});
        r.strokes.push_back(turned);
    }
    return r;
}

std::map<char, Glyph> makeFont() {
    const double xh = kXHeightTop;
    std::map<char, Glyph> f;
    f['0'] = {0.58, {arc(0.29, 0.5, 0.29, 0.5, 0, 360)}};
    f['1'] = {0.52, {{{0.06, 0.22}, {0.3, 0.0}, {0.3, 1.0}}, {{0.1, 1.0}, {0.5, 1.0}}}};
    f['2'] = {0.58, {join({arc(0.29, 0.28, 0.27, 0.27, 160, -40), {{0.02, 1.0}, {0.58, 1.0}}})}};
    f['3'] = {0.58,
              {join({arc(0.28, 0.26, 0.24, 0.24, 150, -90), {{0.18, 0.5}}}),
               join({{{0.26, 0.5}}, arc(0.29, 0.75, 0.27, 0.25, 90, -150)})}};
    f['4'] = {0.6, {{{0.44, 1.0}, {0.44, 0.0}, {0.0, 0.68}, {0.6, 0.68}}}};
    f['5'] = {0.6, {join({{{0.52, 0.0}, {0.1, 0.0}, {0.06, 0.44}}, arc(0.29, 0.69, 0.3, 0.31, 130, -150)})}};
    f['6'] = {0.58, {arc(0.52, 0.7, 0.5, 0.7, 100, 180), arc(0.3, 0.7, 0.28, 0.3, 180, 540)}};
    f['7'] = {0.58, {{{0.0, 0.0}, {0.58, 0.0}, {0.2, 1.0}}}};
    f['8'] = {0.58, {arc(0.29, 0.26, 0.24, 0.26, 0, 360), arc(0.29, 0.74, 0.29, 0.26, 0, 360)}};
    f['9'] = rotated(f['6']);
    f['?'] = {0.56,
              {join({arc(0.28, 0.27, 0.26, 0.27, 160, -60), {{0.28, 0.6}, {0.28, 0.68}}}),
               {{0.28, 0.98}, {0.28, 0.98}}}};
    f['H'] = {0.62, {{{0, 0}, {0, 1}}, {{0.62, 0}, {0.62, 1}}, {{0, 0.52}, {0.62, 0.52}}}};
    f['C'] = {0.62, {arc(0.37, 0.5, 0.37, 0.5, 48, 312)}};
    f['u'] = {0.52, {join({{{0, xh}}, arc(0.26, 0.74, 0.26, 0.26, 180, 360)}), {{0.52, xh}, {0.52, 1}}}};
    f['e'] = {0.58, {join({{{0.0, 0.68}, {0.58, 0.68}}, arc(0.29, 0.68, 0.29, 0.32, 0, 318)})}};
    f['r'] = {0.42, {{{0, xh}, {0, 1}}, arc(0.36, 0.72, 0.36, 0.36, 180, 78)}};
    f['a'] = {0.56, {arc(0.28, 0.68, 0.28, 0.32, 0, 360), {{0.56, xh}, {0.56, 1}}}};
    f['c'] = {0.52, {arc(0.3, 0.68, 0.3, 0.32, 48, 312)}};
    f['k'] = {0.52, {{{0, 0}, {0, 1}}, {{0.52, xh}, {0.02, 0.76}}, {{0.22, 0.6}, {0.54, 1.0}}}};
    return f;
}

const std::map<char, Glyph>& font() {
    static const std::map<char, Glyph> f = makeFont();
    return f;
}

} // namespace

StrokeText::StrokeText(const std::string& text, double capHeight, double tracking) {
    double pen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto it = font().find(text[i]);
        if (it == font().end()) throw std::runtime_error("no stroke glyph for a character");
        const Glyph& g = it->second;
        for (const Polyline& line : g.strokes)
            for (size_t k = 0; k + 1 < line.size(); ++k)
                segments_.push_back({{pen + line[k].x * capHeight, line[k].y * capHeight},
                                     {pen + line[k + 1].x * capHeight, line[k + 1].y * capHeight}});
        width_ = pen + g.width * capHeight;
        pen = width_ + tracking;
    }
    minX_ = minY_ = 1e9;
    maxX_ = maxY_ = -1e9;
    for (const Segment& s : segments_) {
        minX_ = std::fmin(minX_, std::fmin(s.a.x, s.b.x));
        maxX_ = std::fmax(maxX_, std::fmax(s.a.x, s.b.x));
        minY_ = std::fmin(minY_, std::fmin(s.a.y, s.b.y));
        maxY_ = std::fmax(maxY_, std::fmax(s.a.y, s.b.y));
    }
    constexpr size_t kRun = 8;
    for (size_t first = 0; first < segments_.size(); first += kRun) {
        Run run{first, std::min(first + kRun, segments_.size()), 1e9, 1e9, -1e9, -1e9};
        for (size_t i = run.first; i < run.end; ++i) {
            const Segment& s = segments_[i];
            run.minX = std::fmin(run.minX, std::fmin(s.a.x, s.b.x));
            run.maxX = std::fmax(run.maxX, std::fmax(s.a.x, s.b.x));
            run.minY = std::fmin(run.minY, std::fmin(s.a.y, s.b.y));
            run.maxY = std::fmax(run.maxY, std::fmax(s.a.y, s.b.y));
        }
        runs_.push_back(run);
    }
}

void StrokeText::moveTo(double x, double y) {
    left_ = x;
    top_ = y;
}

double StrokeText::distance(double x, double y, double cutoff) const {
    const double lx = x - left_, ly = y - top_;
    double best = cutoff;
    if (std::fmax(minX_ - lx, lx - maxX_) >= best || std::fmax(minY_ - ly, ly - maxY_) >= best) return best;
    for (const Run& run : runs_) {
        // The run's box is no farther than any of its segments' boxes, so this passes over only segments
        // that the test below would pass over, and the result stays the same to the bit.
        const double rx = std::fmax(std::fmax(run.minX - lx, lx - run.maxX), 0.0);
        const double ry = std::fmax(std::fmax(run.minY - ly, ly - run.maxY), 0.0);
        if (rx >= best || ry >= best) continue;
        for (size_t i = run.first; i < run.end; ++i) {
            const Segment& s = segments_[i];
            // Cheap rejection: a segment whose box is farther than the best distance cannot be nearer.
            const double bx =
                std::fmax(std::fmax(std::fmin(s.a.x, s.b.x) - lx, lx - std::fmax(s.a.x, s.b.x)), 0.0);
            const double by =
                std::fmax(std::fmax(std::fmin(s.a.y, s.b.y) - ly, ly - std::fmax(s.a.y, s.b.y)), 0.0);
            if (bx >= best || by >= best) continue;
            best = std::fmin(best, segmentDistance(lx, ly, s.a.x, s.a.y, s.b.x, s.b.y));
        }
    }
    return best;
}

} // namespace art
