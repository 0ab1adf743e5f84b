// The drawing built-ins: lines, pixels, arcs, text, colours and styles on the graphics screen.
// Every argument is rounded to a 16-bit integer first; outside graphics mode nothing is drawn
// and no setting changes, as with a PC graphics library that was never initialised, but the
// calls still answer as they do on the screen.
#pragma once

#include "graphics/graphics_screen.h"
#include "model/name_registry.h"

namespace qv {

// arc, ellipse, putpixel, line, lineto, linerel, moveto, moverel, writes, setviewport,
// setcolor, setbkcolor, setlinestyle, settextstyle and settextjustify, drawing on `screen`.
void register_drawing_builtins(NameRegistry& names, GraphicsScreen& screen);

}  // namespace qv
