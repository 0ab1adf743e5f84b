// The arithmetic of a plot, apart from any drawing: the ranges the axes show, where their tick
// marks go and how the numbers at them read, and which neighbouring points of a curve are
// joined by a line.
#pragma once

#include <string>
#include <vector>

namespace qv {

// A point of a curve or of data; `valid` is false where the function has no real value.
struct PlotPoint {
  double x = 0;
  double y = 0;
  bool valid = false;
};

using PlotCurve = std::vector<PlotPoint>;

// A closed interval lo <= hi.
struct PlotRange {
  double lo = 0;
  double hi = 1;
};

// The vertical range for the valid points of the curves. When a few values lie far beyond the
// rest (near a pole), the range keeps to the bulk of the values: from the 2nd to the 98th
// percentile, widened by half its length on each side, but never past the extreme values.
// An empty or flat set of values gets a range of 2 around its value; the range is then widened
// by 5% on each side so that nothing touches the frame.
PlotRange vertical_range(const std::vector<PlotCurve>& curves);

// The horizontal range of the valid points (the data of plotdata), widened by 5% on each side;
// 2 around the value when all points share one x.
PlotRange horizontal_range(const std::vector<PlotCurve>& curves);

// Tick values inside `range`: the multiples of a step of 1, 2 or 5 times a power of ten chosen
// so that there are about `wanted` of them.
std::vector<double> tick_values(PlotRange range, int wanted);

// A tick value as it is written on the axis: at most six significant digits, and 0 rather than
// a rounding error such as 1e-17.
std::string tick_label(double value, double step);

// Whether two neighbouring points of a curve, at the vertical pixel positions y1 and y2 of a
// plot area from `top` to `bottom`, are joined: not when one lies above the area and the other
// below it, as on the two sides of a pole.
bool joins(double y1, double y2, double top, double bottom);

}  // namespace qv
