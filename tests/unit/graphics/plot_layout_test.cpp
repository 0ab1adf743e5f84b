/*
 * Checks plot layout and drawing. vertical_range picks the shown y interval from sampled curves,
 * keeping to the bulk of the values and giving empty or flat data a height. tick_values and
 * tick_label place and print round axis steps, and joins decides whether two neighbouring screen
 * points are connected. render_plot draws a figure on a canvas with curve_colour per curve.
 */
#include "graphics/plot_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/plot_render.h"

namespace qv {
namespace {

// Samples n + 1 evenly spaced points from a to b inclusive; for a = -5, b = 5, n = 400 the step is
// 0.025. Non-finite values are marked as invalid points.
PlotCurve curve_of(double (*f)(double), double a, double b, int n) {
  PlotCurve c;
  for (int k = 0; k <= n; ++k) {
    double x = a + (b - a) * k / n;
    double y = f(x);
    c.push_back(PlotPoint{x, y, std::isfinite(y)});
  }
  return c;
}

TEST(PlotLayout, VerticalRangeShowsEveryValueOfATameCurve) {
  PlotRange r = vertical_range({curve_of([](double x) { return std::sin(x); }, -5, 5, 400)});
  // The range must be a little wider than -1 to 1, but less than 1.2 on either side.
  EXPECT_LT(r.lo, -1);
  EXPECT_GT(r.hi, 1);
  EXPECT_GT(r.lo, -1.2);
  EXPECT_LT(r.hi, 1.2);
}

// tan near its poles: a few huge values must not flatten the rest of the curve.
TEST(PlotLayout, VerticalRangeKeepsToTheBulkNearAPole) {
  // The samples run close to tan's poles, yet both bounds must stay within 5 and 100 in size.
  PlotRange r = vertical_range({curve_of([](double x) { return std::tan(x); }, -4, 4, 400)});
  EXPECT_GT(r.hi, 5);
  EXPECT_LT(r.hi, 100);
  EXPECT_LT(r.lo, -5);
  EXPECT_GT(r.lo, -100);
}

TEST(PlotLayout, EmptyAndFlatRangesStillHaveAHeight) {
  struct Case {
    std::vector<PlotCurve> curves;
    double lo, hi;
  };
  // Empty or all-invalid input gives -1 to 1, and a flat value 3 is widened by 1 each way. 1e308
  // falls back to -1 to 1, while a flat 1e20 is widened by 1e11.
  const std::vector<Case> cases{
      {{}, -1, 1},
      {{{PlotPoint{0, 3, true}, PlotPoint{1, 3, true}}}, 2, 4},
      {{{PlotPoint{0, 3, false}}}, -1, 1},
      {{{PlotPoint{0, 1e308, true}}}, -1, 1},
      {{{PlotPoint{0, 1e20, true}}}, 1e20 - 1e11, 1e20 + 1e11},
  };
  for (const Case& c : cases) {
    PlotRange r = vertical_range(c.curves);
    EXPECT_DOUBLE_EQ(r.lo, c.lo);
    EXPECT_DOUBLE_EQ(r.hi, c.hi);
  }
}

TEST(PlotLayout, TicksAreRoundSteps) {
  struct Case {
    PlotRange range;
    std::vector<double> ticks;
  };
  const std::vector<Case> cases{
      {{-4, 4}, {-4, -3, -2, -1, 0, 1, 2, 3, 4}},
      {{0, 10}, {0, 2, 4, 6, 8, 10}},
      {{-1.1, 1.1}, {-1, -0.5, 0, 0.5, 1}},
      {{0.5, 0.5}, {}},
  };
  for (const Case& c : cases) {
    // With about 8 ticks wanted, -4 to 4 gets step 1, 0 to 10 step 2, and -1.1 to 1.1 step 0.5
    // with only the ticks inside. A range of no height gets none.
    std::vector<double> ticks = tick_values(c.range, 8);
    ASSERT_EQ(ticks.size(), c.ticks.size());
    for (std::size_t k = 0; k < ticks.size(); ++k) EXPECT_NEAR(ticks[k], c.ticks[k], 1e-12);
  }
}

// Values so large that a step of 1 is lost in them: the ticks still come to an end.
TEST(PlotLayout, TicksEndForHugeValues) {
  // Near 1e17 adjacent doubles are 16 apart, so adding 1 would not advance a tick; the count must
  // stay bounded.
  std::vector<double> ticks = tick_values(PlotRange{1e17, 1e17 + 100}, 8);
  EXPECT_LE(ticks.size(), 200u);
}

// 0.1 * 3 - 0.3 is not 0 in floating point; the axis must still read 0.
TEST(PlotLayout, TickLabelsHideRoundingNoise) {
  // The step tells tick_label how finely to round, so the leftover of about 5.6e-17 prints as 0.
  EXPECT_EQ(tick_label(0.1 * 3 - 0.3, 0.1), "0");
  EXPECT_EQ(tick_label(2.5, 0.5), "2.5");
  EXPECT_EQ(tick_label(-1e6, 1e5), "-1e+06");
}

TEST(PlotLayout, APoleIsNotBridged) {
  // Neighbours are joined when at least one lies inside 10 to 450. One beyond each edge is taken
  // as a pole and left apart.
  EXPECT_TRUE(joins(100, 120, 10, 450));
  EXPECT_TRUE(joins(-50, 100, 10, 450));
  EXPECT_FALSE(joins(-50, 500, 10, 450));
  EXPECT_FALSE(joins(500, -50, 10, 450));
}

// Counts the canvas pixels of one colour.
int pixels_of(const Canvas& c, int colour) {
  int count = 0;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) count += c.pixel(x, y) == colour;
  }
  return count;
}

TEST(PlotRender, EachCurveHasItsOwnColourApartFromTheAxes) {
  Canvas c;
  c.reset();
  PlotFigure figure;
  figure.curves = {curve_of([](double x) { return std::sin(x); }, -5, 5, 200),
                   curve_of([](double x) { return std::cos(x); }, -5, 5, 200)};
  figure.names = {"sin(x)", "cos(x)"};
  figure.x = PlotRange{-5, 5};
  render_plot(c, figure);
  EXPECT_GT(pixels_of(c, curve_colour(0)), 300);
  EXPECT_GT(pixels_of(c, curve_colour(1)), 300);
  EXPECT_NE(curve_colour(0), curve_colour(1));
  // None of the first six curve colours is 7, 8 or 15.
  for (int k = 0; k < 6; ++k) {
    EXPECT_NE(curve_colour(static_cast<std::size_t>(k)), 7);
    EXPECT_NE(curve_colour(static_cast<std::size_t>(k)), 8);
    EXPECT_NE(curve_colour(static_cast<std::size_t>(k)), 15);
  }
}

TEST(PlotRender, PointsOutsideTheValuesDrawNothing) {
  Canvas c;
  c.reset();
  PlotFigure figure;
  // Every point is invalid, so there is nothing to draw.
  figure.curves = {{PlotPoint{0, 0, false}, PlotPoint{1, 0, false}}};
  figure.x = PlotRange{0, 1};
  render_plot(c, figure);
  EXPECT_EQ(pixels_of(c, curve_colour(0)), 0);
}

}  // namespace
}  // namespace qv
