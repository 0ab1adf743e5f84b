// Graphics text: the 8 x 8 font magnified by the text size, or a stroked font scaled by it,
// written horizontally or upwards and placed by the justification around the current position.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "graphics/canvas.h"
#include "graphics/font_8x8.h"
#include "graphics/font_hershey.h"

namespace qv {

namespace {

// Magnification of a stroked font for sizes 1 to 10: size 4 draws the font at its own scale.
constexpr std::array<double, 10> kStrokeSizes{0.6,     2.0 / 3, 0.75,    1.0, 4.0 / 3,
                                              5.0 / 3, 2.0,     8.0 / 3, 3.0, 10.0 / 3};
// The small font (LITT) is the simplex design at half the scale of the others.
constexpr int kSmallFont = 2;

int round_to_int(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// How the current text style draws: a loaded stroked font, or the 8 x 8 font when the style
// asks for it or the stroked font could not be read.
struct Canvas::TextMetrics {
  const StrokeFont* font = nullptr;
  double stroke_scale = 1;
  int bitmap_scale = 1;

  // Characters the stroked font lacks are drawn with the 8 x 8 font.
  const StrokeGlyph* stroke_glyph(unsigned char c) const { return font ? font->glyph(c) : nullptr; }
  double advance(unsigned char c) const {
    if (const StrokeGlyph* g = stroke_glyph(c)) return g->width() * stroke_scale;
    return 8.0 * bitmap_scale;
  }
  double width(std::string_view text) const {
    double w = 0;
    for (char c : text) w += advance(static_cast<unsigned char>(c));
    return w;
  }
  int height() const {
    if (font) return round_to_int((StrokeFont::kBaseline - StrokeFont::kCapTop) * stroke_scale);
    return 8 * bitmap_scale;
  }
};

const StrokeFont* Canvas::stroke_font(int font) {
  auto found = stroke_fonts_.find(font);
  if (found == stroke_fonts_.end()) {
    found =
        stroke_fonts_.emplace(font, load_stroke_font(font, font_directory_, system_font_directory_))
            .first;
  }
  return found->second.get();
}

Canvas::TextMetrics Canvas::text_metrics() {
  TextMetrics m;
  if (font_ == 0) {
    m.bitmap_scale = text_size_;
    return m;
  }
  m.stroke_scale = kStrokeSizes[static_cast<std::size_t>(text_size_ - 1)];
  if (font_ == kSmallFont) m.stroke_scale /= 2;
  m.font = stroke_font(font_);
  // Without the stroked font, the 8 x 8 font stands in at about the same height.
  int stroke_height = StrokeFont::kBaseline - StrokeFont::kCapTop;
  m.bitmap_scale = std::max(1, round_to_int(stroke_height * m.stroke_scale / 8));
  return m;
}

int Canvas::textwidth(std::string_view text) { return round_to_int(text_metrics().width(text)); }

int Canvas::textheight(std::string_view) { return text_metrics().height(); }

void Canvas::writes(std::string_view text) {
  TextMetrics m = text_metrics();
  int along = round_to_int(m.width(text));
  int across = m.height();
  bool vertical = direction_ == 1;
  // The text box on the screen: `along` wide and `across` high, or the other way round when
  // the text runs upwards.
  int box_width = vertical ? across : along;
  int box_height = vertical ? along : across;
  int left = x_ - (justify_horizontal_ == 1 ? box_width / 2 : 0) -
             (justify_horizontal_ == 2 ? box_width : 0);
  int top = y_ - (justify_vertical_ == 1 ? box_height / 2 : 0) -
            (justify_vertical_ == 0 ? box_height : 0);
  // (u along the text, v down across it) -> viewport coordinates
  auto place = [&](double u, double v) {
    if (vertical) return std::pair{left + round_to_int(v), top + box_height - 1 - round_to_int(u)};
    return std::pair{left + round_to_int(u), top + round_to_int(v)};
  };
  double pen = 0;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (const StrokeGlyph* g = m.stroke_glyph(c)) {
      for (const auto& stroke : g->strokes) {
        for (std::size_t i = 0; i + 1 < stroke.size(); ++i) {
          auto point = [&](std::size_t k) {
            double u = pen + (stroke[k].first - g->left) * m.stroke_scale;
            double v = (stroke[k].second - StrokeFont::kCapTop) * m.stroke_scale;
            return place(u, v);
          };
          auto [x1, y1] = point(i);
          auto [x2, y2] = point(i + 1);
          draw_line(x1, y1, x2, y2, 0xFFFF, 1);
        }
      }
    } else {
      const Glyph8x8& glyph = glyph_8x8(c);
      int s = m.bitmap_scale;
      for (int gy = 0; gy < 8; ++gy) {
        for (int gx = 0; gx < 8; ++gx) {
          if (!(glyph[static_cast<std::size_t>(gy)] & (0x80 >> gx))) continue;
          for (int dv = 0; dv < s; ++dv) {
            for (int du = 0; du < s; ++du) {
              auto [px, py] = place(pen + gx * s + du, gy * s + dv);
              plot(px, py, colour_);
            }
          }
        }
      }
    }
    pen += m.advance(c);
  }
  if (!vertical && justify_horizontal_ == 0) moveto(static_cast<std::int16_t>(x_ + along), y_);
}

}  // namespace qv
