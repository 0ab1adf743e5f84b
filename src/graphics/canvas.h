// The graphics screen: a 640 x 480 picture in the 16 colours of the EGA/VGA palette, with the
// state of a classic PC graphics library (current position, colours, viewport, line and text
// styles). All coordinates are the library's 16-bit integers; drawing is relative to the
// viewport's corner and, when the viewport clips, kept inside it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class StrokeFont;

inline constexpr int kCanvasWidth = 640;
inline constexpr int kCanvasHeight = 480;
inline constexpr int kCanvasColours = 16;

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  bool operator==(const Rgb&) const = default;
};

// Colour `index` (taken modulo 16) of the standard EGA/VGA palette.
Rgb palette_colour(int index);

// The screen-absolute rectangle drawing is placed in; right and bottom inclusive.
struct Viewport {
  int left = 0;
  int top = 0;
  int right = kCanvasWidth - 1;
  int bottom = kCanvasHeight - 1;
  bool clip = true;
};

// The system's Hershey fonts (Debian's hershey-fonts-data).
inline constexpr const char* kSystemFontDirectory = "/usr/share/hershey-fonts";

class Canvas {
 public:
  Canvas();
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The library's defaults (white on black, full clipped viewport, solid thin lines, the 8 x 8
  // font at size 1 written left and top) on a cleared screen.
  void reset();
  // Clears the screen to the background colour and moves the current position home.
  void cleardevice();
  // Stroked fonts are looked for in `directory` first, then in `system_directory`.
  void set_font_directories(std::string directory,
                            std::string system_directory = kSystemFontDirectory);

  void putpixel(int x, int y, int colour);
  void line(int x1, int y1, int x2, int y2);
  void lineto(int x, int y);
  void linerel(int dx, int dy);
  void moveto(int x, int y);
  void moverel(int dx, int dy);
  // Angles in degrees, counter-clockwise from the positive x axis; the arc runs from `start`
  // counter-clockwise to `end`, a whole turn when they are 360 or more apart.
  void arc(int x, int y, int start, int end, int radius);
  void ellipse(int x, int y, int start, int end, int x_radius, int y_radius);
  // Writes CP437 text at the current position in the current text style and justification;
  // left-justified horizontal text moves the current position past it.
  void writes(std::string_view text);

  // Settings the classic library refuses (a viewport outside the screen, an unknown line style
  // or thickness, an unknown font or direction) leave the state as it was.
  void setviewport(int left, int top, int right, int bottom, int clip);
  void setcolor(int colour);
  void setbkcolor(int colour);
  void setlinestyle(int style, int pattern, int thickness);
  void settextstyle(int font, int direction, int size);
  void settextjustify(int horizontal, int vertical);

  int getmaxx() const { return kCanvasWidth - 1; }
  int getmaxy() const { return kCanvasHeight - 1; }
  int getx() const { return x_; }
  int gety() const { return y_; }
  int getcolor() const { return colour_; }
  int getbkcolor() const { return background_; }
  int textwidth(std::string_view text);
  int textheight(std::string_view text);
  const Viewport& viewport() const { return viewport_; }

  // The colour index at a screen-absolute pixel; 0 is the background, whatever its colour.
  int pixel(int x, int y) const;
  // What the pixel shows: index 0 appears in the background colour.
  Rgb rgb(int x, int y) const;
  // The whole picture as rows of R, G, B bytes, top row first.
  std::vector<std::uint8_t> rgb_rows() const;
  // Whether anything was drawn (or the background changed) since the last clear.
  bool drawn() const { return drawn_; }
  // Grows with every change of what the picture shows (drawing, clearing, a new background
  // colour), so a screen that shows the picture knows when to show it again.
  std::uint64_t version() const { return version_; }

 private:
  // Plots a viewport-relative point, honouring clipping and the screen's edges.
  void plot(int x, int y, int colour);
  void plot_thick(int x, int y, int colour, bool steep);
  void draw_line(int x1, int y1, int x2, int y2, std::uint16_t pattern, int thickness);
  void draw_elliptic_arc(int x, int y, int start, int end, int x_radius, int y_radius);
  struct TextMetrics;
  TextMetrics text_metrics();
  // Loaded on first use and kept; null when the font could not be read.
  const StrokeFont* stroke_font(int font);

  std::vector<std::uint8_t> pixels_;
  Viewport viewport_;
  int x_ = 0;
  int y_ = 0;
  int colour_ = 15;
  int background_ = 0;
  int line_style_ = 0;
  std::uint16_t user_pattern_ = 0xFFFF;
  int thickness_ = 1;
  int font_ = 0;
  int direction_ = 0;
  int text_size_ = 1;
  int justify_horizontal_ = 0;
  int justify_vertical_ = 2;
  bool drawn_ = false;
  std::uint64_t version_ = 0;
  std::string font_directory_;
  std::string system_font_directory_ = kSystemFontDirectory;
  // Loaded stroked fonts by number; null records a font that could not be loaded.
  std::map<int, std::unique_ptr<StrokeFont>> stroke_fonts_;
};

}  // namespace qv
