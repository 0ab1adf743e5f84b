// Drawing a plot on the canvas: the frame, a dotted grid, the axes with tick marks and their
// numbers, the curves (each in its own colour, none of them the grid's or the axes'), and a
// legend naming each curve in its colour above the plot.
#pragma once

#include <string>
#include <vector>

#include "graphics/canvas.h"
#include "graphics/plot_layout.h"

namespace qv {

struct PlotFigure {
  // Curves drawn as lines through their points, or the points marked one by one.
  std::vector<PlotCurve> curves;
  bool points = false;
  // One name per curve for the legend (CP437 text); none draws no legend.
  std::vector<std::string> names;
  // The horizontal range shown.
  PlotRange x;
};

// The colour of curve number k (from 0): yellow, light green, light red, light cyan, light
// magenta, light blue, then again.
int curve_colour(std::size_t k);

// Draws `figure` on the cleared canvas, on a black background.
void render_plot(Canvas& canvas, const PlotFigure& figure);

}  // namespace qv
