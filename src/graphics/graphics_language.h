// The graphics screen as the language sees it: the statements graph and cleardevice, the
// drawing built-ins and the queries getmaxx, getmaxy, getx, gety, getbkcolor and getcolor.
#pragma once

#include "graphics/graphics_screen.h"
#include "model/workspace.h"

namespace qv {

// Makes `screen` the workspace's graphics screen and registers its names; `screen` must
// outlive the workspace.
void install_graphics(Workspace& ws, GraphicsScreen& screen);

}  // namespace qv
