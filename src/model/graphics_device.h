// What the algebra layers need of the graphics screen, without knowing how it draws: whether
// graphics mode is on, and the way back to text mode (writing the symbol text, the end of a
// run). The graphics layer implements it and installs its statements in the name registry.
#pragma once

#include <functional>
#include <string>

namespace qv {

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;

  virtual bool on() const = 0;

  // Back to text mode, keeping what was drawn; returns the name of the picture file written,
  // or "" when nothing was saved or graphics mode was not on.
  virtual std::string leave() = 0;

  // A new run numbers its pictures from the first again.
  virtual void start_run() = 0;

  // Told, one line of text without a line end, which file a picture went to or why it could
  // not be written.
  std::function<void(const std::string&)> notice;
};

}  // namespace qv
