#include "graphics/plot_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {

// Values beyond this are taken as infinite: saturated powers, poles hit exactly.
constexpr double kLargest = 1e300;

bool usable(double v) { return std::isfinite(v) && std::fabs(v) < kLargest; }

constexpr int kMostTicks = 200;

std::vector<double> sorted_values(const std::vector<PlotCurve>& curves, bool vertical) {
  std::vector<double> values;
  for (const PlotCurve& curve : curves) {
    for (const PlotPoint& p : curve) {
      double v = vertical ? p.y : p.x;
      if (p.valid && usable(v)) values.push_back(v);
    }
  }
  std::sort(values.begin(), values.end());
  return values;
}

// The value below which a share q of the sorted values lie.
double percentile(const std::vector<double>& sorted, double q) {
  std::size_t last = sorted.size() - 1;
  return sorted[static_cast<std::size_t>(std::floor(q * static_cast<double>(last) + 0.5))];
}

// 5% more on each side; a range without length gets one of 2, or of 2 in the last digits of
// values so large that adding 1 changes nothing.
PlotRange widened(PlotRange r) {
  double span = r.hi - r.lo;
  if (span > 0 && std::isfinite(span)) return PlotRange{r.lo - 0.05 * span, r.hi + 0.05 * span};
  double half = std::max(1.0, std::fabs(r.lo) * 1e-9);
  return PlotRange{r.lo - half, r.lo + half};
}

}  // namespace

PlotRange vertical_range(const std::vector<PlotCurve>& curves) {
  std::vector<double> values = sorted_values(curves, true);
  if (values.empty()) return PlotRange{-1, 1};
  PlotRange full{values.front(), values.back()};
  double lo = percentile(values, 0.02);
  double hi = percentile(values, 0.98);
  double bulk = hi - lo;
  // A range three times the bulk or less shows everything; beyond that the far values are a
  // pole's, and showing them would flatten the rest of the curve.
  if (full.hi - full.lo <= 3 * bulk || !(bulk > 0)) return widened(full);
  return widened(PlotRange{std::max(full.lo, lo - 0.5 * bulk), std::min(full.hi, hi + 0.5 * bulk)});
}

PlotRange horizontal_range(const std::vector<PlotCurve>& curves) {
  std::vector<double> values = sorted_values(curves, false);
  if (values.empty()) return PlotRange{-1, 1};
  return widened(PlotRange{values.front(), values.back()});
}

std::vector<double> tick_values(PlotRange range, int wanted) {
  std::vector<double> ticks;
  double span = range.hi - range.lo;
  if (!(span > 0) || !std::isfinite(span) || wanted < 1) return ticks;
  double raw = span / wanted;
  double power = std::pow(10.0, std::floor(std::log10(raw)));
  double step = power;
  for (double factor : {1.0, 2.0, 5.0, 10.0}) {
    step = factor * power;
    if (step >= raw) break;
  }
  double first = std::ceil(range.lo / step);
  // At most a few hundred ticks, even where the step is lost in the size of the values.
  for (int k = 0; k < kMostTicks; ++k) {
    double value = (first + k) * step;
    if (value > range.hi) break;
    ticks.push_back(value);
  }
  return ticks;
}

std::string tick_label(double value, double step) {
  if (std::fabs(value) < 1e-9 * std::fabs(step)) value = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

bool joins(double y1, double y2, double top, double bottom) {
  bool above = y1 < top || y2 < top;
  bool below = y1 > bottom || y2 > bottom;
  return !(above && below);
}

}  // namespace qv
