/*
 * Switches the screen into and out of graphics mode and, on the way out, saves a drawn canvas as a
 * numbered PNG.
 */
#include "graphics/graphics_screen.h"

#include "graphics/png_writer.h"

namespace qv {

void GraphicsScreen::enter(const std::string& driver_directory, bool save_pictures) {
  // Leaving first keeps the picture already drawn before the canvas is reset.
  leave();
  canvas.set_font_directories(driver_directory);
  canvas.reset();
  save_pictures_ = save_pictures;
  on_ = true;
  if (mode_changed) mode_changed(true);
}

std::string GraphicsScreen::leave() {
  if (!on_) return "";
  on_ = false;
  if (mode_changed) mode_changed(false);
  // Mode is off and listeners are told before saving, so a failed save still ends graphics mode.
  if (!canvas.drawn() || !save_pictures_) return "";
  ++pictures_;
  // pictures_ counts the saves of this run: the first is graph.png, the third graph3.png.
  std::string name = pictures_ == 1 ? "graph.png" : "graph" + std::to_string(pictures_) + ".png";
  std::string reason;
  bool saved = write_png(name, RgbPicture{kCanvasWidth, kCanvasHeight, canvas.rgb_rows()}, reason);
  if (notice) {
    notice(saved ? "Picture saved in " + name
                 : "The picture could not be saved in " + name + ": " + reason);
  }
  return saved ? name : "";
}

}  // namespace qv
