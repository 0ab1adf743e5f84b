// The graphics screen of one running program: its canvas, whether graphics mode is on, and the
// pictures kept when it ends. Nothing drawn is lost: leaving graphics mode with something on
// the canvas saves it as a PNG file in the current directory.
//
// The statement `graph` calls enter(); writing the symbol `text`, the end of a batch run and
// the interactive Run's return to text mode call leave(). A terminal front end shows `canvas`
// while on() holds (see graphics_picture.h) and learns of the changes through mode_changed.
#pragma once

#include <functional>
#include <string>

#include "graphics/canvas.h"
#include "model/graphics_device.h"

namespace qv {

class GraphicsScreen : public GraphicsDevice {
 public:
  Canvas canvas;

  bool on() const override { return on_; }

  // Detects the one adapter there is (VGA, 640 x 480 in 16 colours) and switches to it: the
  // library's defaults on a cleared screen, stroked fonts looked for in `driver_directory`
  // first. Entering again ends the graphics mode in progress first, so its picture is kept.
  // Without `save_pictures` (runs of untrusted text) no file is ever written.
  void enter(const std::string& driver_directory, bool save_pictures);

  // Back to text mode. When something was drawn, the picture is saved as "graph.png", and the
  // second and later pictures of the same run as "graph2.png", "graph3.png", ...; returns the
  // name of the file written, or "" when nothing was saved or graphics mode was not on.
  std::string leave() override;

  // A new run numbers its pictures from "graph.png" again.
  void start_run() override { pictures_ = 0; }

  // Told whenever graphics mode starts (true) or ends (false).
  std::function<void(bool)> mode_changed;

 private:
  bool on_ = false;
  bool save_pictures_ = true;
  int pictures_ = 0;
};

}  // namespace qv
