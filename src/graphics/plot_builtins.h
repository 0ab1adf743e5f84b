// The helpers of the plotting functions of the library (lib/plot.LI, lib/plotdata.LI): the
// values are worked out there, in the language; these commands draw them.
//   plot_draw([f1, f2, ...], a, b, [c1, c2, ...]): curve ck is a list of points [x, y] of fk
//   for x from a to b; a point whose y is not a real number is a gap in the curve.
//   plot_points([[x1, y1], [x2, y2], ...]): the points marked.
// Each switches to the graphics screen (as graph does), draws a framed plot with a grid,
// numbered tick marks, the axes where they are in view and, for plot_draw, a legend; waits for
// a key where the picture is shown (the interactive screen); and returns to text mode, which
// keeps the picture as graph.png (graph2.png, ...). The result is the empty symbol. A call
// whose arguments do not have these forms, or made without a driver directory (text 86), stays
// as it is.
#pragma once

#include "graphics/graphics_screen.h"
#include "model/name_registry.h"

namespace qv {

void register_plot_builtins(NameRegistry& names, GraphicsScreen& screen);

}  // namespace qv
