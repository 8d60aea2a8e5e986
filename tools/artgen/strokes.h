// A small rounded stroke font (digits, "?" and the letters of the title) drawn as distance fields.
#pragma once

#include <string>
#include <vector>

namespace art {

struct Point {
    double x, y;
};

// Centre lines of a line of text, in pixels; the glyphs are drawn as round-capped strokes around them.
class StrokeText {
  public:
    // capHeight: pixels from the top of a capital to the baseline; tracking: extra pixels between glyphs.
    StrokeText(const std::string& text, double capHeight, double tracking);

    // Width of the centre lines from the first glyph's left to the last glyph's right.
    double width() const { return width_; }
    // Places the centre lines so that the left of the first glyph is at x and the cap top at y.
    void moveTo(double x, double y);
    // Distance from (x, y) to the nearest centre line, or cutoff when that is nearer.
    double distance(double x, double y, double cutoff = 1e9) const;

  private:
    struct Segment {
        Point a, b;
    };
    // The box around a run of consecutive segments: a point at least the best distance so far from it
    // is so far from each of them, so the run is passed over as each segment would be.
    struct Run {
        size_t first, end;
        double minX, minY, maxX, maxY;
    };
    std::vector<Segment> segments_;
    std::vector<Run> runs_;
    double width_ = 0;
    double left_ = 0, top_ = 0;
    double minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0; // box around all centre lines
};

} // namespace art
