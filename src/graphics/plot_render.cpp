/*
 * Draws one plot in a fixed order: the grid, frame and tick numbers first, then the axes, then the
 * curves, then the legend, so each layer is drawn over the ones before it. render_plot builds an
 * Area from the figure's horizontal range and the vertical range that vertical_range picks from
 * the curves. The Area turns data values into pixel positions for every drawing step. Curve
 * segments are clipped to the plot rectangle, so a value far outside the range is cut at the frame
 * instead of running over the numbers or the legend.
 */
#include "graphics/plot_render.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {

namespace {

// Colours of the picture: the frame and the numbers light grey, the axes white, the grid dark
// grey; the curves take the bright colours that none of these uses.
constexpr int kFrameColour = 7;
constexpr int kAxisColour = 15;
constexpr int kGridColour = 8;
constexpr int kTextColour = 15;
constexpr std::array kCurveColours{14, 10, 12, 11, 13, 9};

// The plot area in pixels: room for the numbers on the left and below, and for one legend line
// per curve (at most kLegendLines) above.
constexpr int kLeft = 64;
constexpr int kRight = kCanvasWidth - 12;
constexpr int kBottom = kCanvasHeight - 30;
constexpr int kLegendLine = 12;
constexpr std::size_t kLegendLines = 6;
constexpr std::size_t kLegendChars = 64;
constexpr int kTickLength = 4;

struct Area {
  double left, top, right, bottom;
  PlotRange x, y;

  double px(double x_value) const {
    return left + (x_value - x.lo) / (x.hi - x.lo) * (right - left);
  }
  double py(double y_value) const {
    return bottom - (y_value - y.lo) / (y.hi - y.lo) * (bottom - top);
  }
};

// Pixel positions far outside the screen are clipped before they are drawn; the bound keeps
// the rounding defined.
int pixel(double v) {
  // A NaN fails both comparisons and so maps to -1000000, which clipping or the screen then leaves
  // undrawn.
  if (!(v > -1e6)) return -1000000;
  if (!(v < 1e6)) return 1000000;
  return static_cast<int>(std::lround(v));
}

// Clips the segment (x1, y1)-(x2, y2) to the area's rectangle (Liang-Barsky); false when
// nothing of it is inside.
bool clip(const Area& a, double& x1, double& y1, double& x2, double& y2) {
  // The segment is taken as start + t*(end - start) for t from 0 to 1; the four (p, q) pairs are
  // the left, right, top and bottom edges. A negative p enters through that edge and raises t0, a
  // positive p leaves and lowers t1, and a zero p is parallel to the edge and entirely outside it
  // when q < 0.
  double t0 = 0;
  double t1 = 1;
  double dx = x2 - x1;
  double dy = y2 - y1;
  const std::array<double, 4> p{-dx, dx, -dy, dy};
  const std::array<double, 4> q{x1 - a.left, a.right - x1, y1 - a.top, a.bottom - y1};
  for (std::size_t k = 0; k < p.size(); ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    double t = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // The start is saved because x1 and y1 are overwritten before x2 and y2 are worked out from it.
  // For example, x from 0 to 100 against left = 64 gives t0 = 0.64, so x1 becomes 64.
  double sx = x1;
  double sy = y1;
  x1 = sx + t0 * dx;
  y1 = sy + t0 * dy;
  x2 = sx + t1 * dx;
  y2 = sy + t1 * dy;
  return true;
}

void segment(Canvas& canvas, const Area& a, double x1, double y1, double x2, double y2) {
  // An endpoint that overflowed in px or py drops the whole segment rather than letting clipping
  // work with infinities.
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  if (clip(a, x1, y1, x2, y2)) canvas.line(pixel(x1), pixel(y1), pixel(x2), pixel(y2));
}

void grid_and_ticks(Canvas& canvas, const Area& a) {
  std::vector<double> xs = tick_values(a.x, 8);
  std::vector<double> ys = tick_values(a.y, 8);
  // tick_label uses the step to turn values near zero into 0; with fewer than two ticks there is
  // no step to measure, and 1 is used instead.
  double x_step = xs.size() > 1 ? xs[1] - xs[0] : 1;
  double y_step = ys.size() > 1 ? ys[1] - ys[0] : 1;
  // The grid is drawn in the dotted style, then the style goes back to plain lines for the frame
  // and the tick marks.
  canvas.setlinestyle(1, 0, 1);
  canvas.setcolor(kGridColour);
  for (double v : xs) canvas.line(pixel(a.px(v)), pixel(a.top), pixel(a.px(v)), pixel(a.bottom));
  for (double v : ys) canvas.line(pixel(a.left), pixel(a.py(v)), pixel(a.right), pixel(a.py(v)));
  canvas.setlinestyle(0, 0, 1);
  canvas.setcolor(kFrameColour);
  int l = pixel(a.left);
  int r = pixel(a.right);
  int t = pixel(a.top);
  int b = pixel(a.bottom);
  canvas.line(l, t, r, t);
  canvas.line(l, b, r, b);
  canvas.line(l, t, l, b);
  canvas.line(r, t, r, b);
  canvas.setcolor(kTextColour);
  // The x numbers are centred under their ticks just below the frame, and the y numbers are
  // right-aligned against the ticks left of it. The justification (0, 2) is set again at the end
  // so that later text starts as it did before.
  canvas.settextjustify(1, 2);
  for (double v : xs) {
    canvas.setcolor(kFrameColour);
    canvas.line(pixel(a.px(v)), b, pixel(a.px(v)), b + kTickLength);
    canvas.setcolor(kTextColour);
    canvas.moveto(pixel(a.px(v)), b + kTickLength + 3);
    canvas.writes(tick_label(v, x_step));
  }
  canvas.settextjustify(2, 1);
  for (double v : ys) {
    canvas.setcolor(kFrameColour);
    canvas.line(l - kTickLength, pixel(a.py(v)), l, pixel(a.py(v)));
    canvas.setcolor(kTextColour);
    canvas.moveto(l - kTickLength - 3, pixel(a.py(v)));
    canvas.writes(tick_label(v, y_step));
  }
  canvas.settextjustify(0, 2);
}

// The axes x = 0 and y = 0 where they are in view, with tick marks across them.
void axes(Canvas& canvas, const Area& a) {
  canvas.setcolor(kAxisColour);
  // Each axis is drawn only when 0 lies inside the shown range, and short ticks cross it on both
  // sides at the same values as the frame's ticks.
  if (a.y.lo <= 0 && 0 <= a.y.hi) {
    int y0 = pixel(a.py(0));
    canvas.line(pixel(a.left), y0, pixel(a.right), y0);
    for (double v : tick_values(a.x, 8)) {
      canvas.line(pixel(a.px(v)), y0 - kTickLength, pixel(a.px(v)), y0 + kTickLength);
    }
  }
  if (a.x.lo <= 0 && 0 <= a.x.hi) {
    int x0 = pixel(a.px(0));
    canvas.line(x0, pixel(a.top), x0, pixel(a.bottom));
    for (double v : tick_values(a.y, 8)) {
      canvas.line(x0 - kTickLength, pixel(a.py(v)), x0 + kTickLength, pixel(a.py(v)));
    }
  }
}

void curve(Canvas& canvas, const Area& a, const PlotCurve& points, bool marks) {
  const PlotPoint* previous = nullptr;
  for (const PlotPoint& p : points) {
    // A point without a real value ends the current piece of line, so the next valid point starts
    // a new piece and is not joined across the gap.
    if (!p.valid) {
      previous = nullptr;
      continue;
    }
    double x = a.px(p.x);
    double y = a.py(p.y);
    if (marks) {
      segment(canvas, a, x - 2, y, x + 2, y);
      segment(canvas, a, x, y - 2, x, y + 2);
    } else if (previous) {
      double x0 = a.px(previous->x);
      double y0 = a.py(previous->y);
      // joins refuses a segment with one end above the area and the other below it, which is the
      // jump across a pole.
      if (joins(y0, y, a.top, a.bottom)) segment(canvas, a, x0, y0, x, y);
    }
    // The pointer points into the figure's curve, which is not changed while it is being drawn.
    previous = &p;
  }
}

void legend(Canvas& canvas, const std::vector<std::string>& names) {
  canvas.settextjustify(0, 1);
  for (std::size_t k = 0; k < names.size() && k < kLegendLines; ++k) {
    // Legend line k is at y = 8 + 12k, above the plot area, whose top render_plot puts at 12 + 12
    // per line. With three names, the lines are at 8, 20 and 32 and the plot starts at 48.
    int y = 8 + static_cast<int>(k) * kLegendLine;
    canvas.setcolor(curve_colour(k));
    canvas.line(kLeft, y, kLeft + 24, y);
    canvas.line(kLeft, y + 1, kLeft + 24, y + 1);
    canvas.setcolor(kTextColour);
    canvas.moveto(kLeft + 32, y);
    // Names longer than kLegendChars bytes are cut so they stay on one line.
    canvas.writes(names[k].substr(0, kLegendChars));
  }
  canvas.settextjustify(0, 2);
}

}  // namespace

// The colours repeat: curve 6 gets index 0 again, which is yellow.
int curve_colour(std::size_t k) { return kCurveColours[k % kCurveColours.size()]; }

void render_plot(Canvas& canvas, const PlotFigure& figure) {
  // The legend counts at most kLegendLines lines, so the plot area's top stops moving down after
  // six curves.
  std::size_t lines = std::min(figure.names.size(), kLegendLines);
  double top = 12 + static_cast<double>(lines) * kLegendLine;
  Area a{kLeft, top, kRight, kBottom, figure.x, vertical_range(figure.curves)};
  grid_and_ticks(canvas, a);
  axes(canvas, a);
  for (std::size_t k = 0; k < figure.curves.size(); ++k) {
    canvas.setcolor(curve_colour(k));
    curve(canvas, a, figure.curves[k], figure.points);
  }
  legend(canvas, figure.names);
  canvas.setcolor(kTextColour);
}

}  // namespace qv
