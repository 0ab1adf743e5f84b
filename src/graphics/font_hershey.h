// The stroked fonts: Hershey fonts in James Hurt's .jhf format (Debian's hershey-fonts-data),
// read when a text style first asks for them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/channels.h"

namespace qv {

// One glyph: its left and right edges and its strokes, in font units with y downwards, the
// glyph's middle at x 0 and the baseline at y 9.
struct StrokeGlyph {
  int left = 0;
  int right = 0;
  std::vector<std::vector<std::pair<int, int>>> strokes;
  int width() const { return right - left; }
};

class StrokeFont {
 public:
  // Font units from the top of the capitals to the baseline.
  static constexpr int kCapTop = -12;
  static constexpr int kBaseline = 9;

  // Reads the glyphs of a .jhf file, the first being the space; null when no glyph could be
  // read. A malformed glyph ends the font there.
  static std::unique_ptr<StrokeFont> read(LineSource& lines);
  // Null for characters the font does not hold.
  const StrokeGlyph* glyph(unsigned char c) const;

 private:
  std::vector<StrokeGlyph> glyphs_;
};

// The library's name (TRIP, LITT, ...) and the Hershey file of stroked font 1 to 9.
struct StrokeFontName {
  std::string_view library_name;
  std::string_view hershey_file;
};
StrokeFontName stroke_font_name(int font);

// Loads stroked font 1 to 9: "<name>.jhf" or the Hershey file in `directory` first, so a user
// can supply fonts, then the Hershey file in `system_directory`. Null when none can be read.
std::unique_ptr<StrokeFont> load_stroke_font(int font, const std::string& directory,
                                             const std::string& system_directory);

}  // namespace qv
