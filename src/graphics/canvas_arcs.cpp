// Circular and elliptical arcs. Arcs are always solid, as in the classic library: the line
// style's pattern applies to straight lines only, the thickness to both.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "graphics/canvas.h"

namespace qv {

namespace {

struct Sweep {
  double start;  // degrees in [0, 360)
  double end;    // degrees, end >= start
};

// start -> end counter-clockwise; a difference of a whole turn or more is the whole turn.
Sweep normalised_sweep(int start, int end) {
  long difference = static_cast<long>(end) - start;
  if (difference >= 360) return {0, 360};
  auto turn = [](long degrees) { return ((degrees % 360) + 360) % 360; };
  long s = turn(start);
  long e = turn(end);
  if (e < s) e += 360;
  return {static_cast<double>(s), static_cast<double>(e)};
}

}  // namespace

// Points a pixel apart along the arc, joined by short solid lines so that no gap opens where
// the curve is steep; the end points are exactly the rounded points of the two angles.
void Canvas::draw_elliptic_arc(int x, int y, int start, int end, int x_radius, int y_radius) {
  Sweep sweep = normalised_sweep(start, end);
  double rx = std::abs(x_radius);
  double ry = std::abs(y_radius);
  double span = sweep.end - sweep.start;
  double length = span / 360.0 * 2 * std::numbers::pi * std::max(rx, ry);
  int steps = std::max(1, static_cast<int>(std::ceil(length)));
  auto point_at = [&](int i) {
    double degrees = sweep.start + span * i / steps;
    double t = degrees * std::numbers::pi / 180.0;
    int px = x + static_cast<int>(std::lround(rx * std::cos(t)));
    int py = y - static_cast<int>(std::lround(ry * std::sin(t)));
    return std::pair{px, py};
  };
  auto [px, py] = point_at(0);
  plot(px, py, colour_);
  for (int i = 1; i <= steps; ++i) {
    auto [qx, qy] = point_at(i);
    if (qx != px || qy != py) draw_line(px, py, qx, qy, 0xFFFF, 1);
    px = qx;
    py = qy;
  }
}

void Canvas::arc(int x, int y, int start, int end, int radius) {
  ellipse(x, y, start, end, radius, radius);
}

// A thick arc is three arcs side by side: radii one less, equal and one more.
void Canvas::ellipse(int x, int y, int start, int end, int x_radius, int y_radius) {
  draw_elliptic_arc(x, y, start, end, x_radius, y_radius);
  if (thickness_ != 3) return;
  int rx = std::abs(x_radius);
  int ry = std::abs(y_radius);
  draw_elliptic_arc(x, y, start, end, rx + 1, ry + 1);
  if (rx > 0 && ry > 0) draw_elliptic_arc(x, y, start, end, rx - 1, ry - 1);
}

}  // namespace qv
