// The graphics screen as a terminal can show it; pure functions of the canvas, so they are
// tested without a terminal.
//
// How to show the picture while graphics mode lasts (GraphicsScreen::on()):
// - A terminal that understands sixel images (it answers the primary device attributes
//   request ESC [ c with a list containing 4): leave curses mode for a moment, write
//   "\x1b[H" and then sixel_image(canvas) to the terminal, flush, and return to curses mode.
// - Any other terminal: block_picture(canvas, columns, rows, shape) gives one cell per screen
//   position; write each cell's glyph (UTF-8) with its foreground and background colours (PC
//   colour numbers 0 to 15, mapped as the text screen maps its attributes). Use
//   BlockShape::quadrant when the terminal's font has the quadrant blocks, else half.
// Draw it again after each statement that changed the canvas and before readchar or readline
// waits for a key; when graphics mode ends, repaint the text windows.
#pragma once

#include <string>
#include <vector>

#include "graphics/canvas.h"

namespace qv {

// The picture as a sixel image in the 16 colours of the palette, 640 x 480 pixels, from the
// DCS introducer to the string terminator; "" when the image could not be encoded.
std::string sixel_image(const Canvas& canvas);

// Palette numbers, `width` x `height` row by row, as a sixel image in the palette's colours;
// "" when the image could not be encoded.
std::string sixel_image_of(std::vector<unsigned char> indices, int width, int height);

// The palette number that the canvas's part [x0, x1) x [y0, y1) shows when it is shrunk to one
// spot: the colour drawn most there, else the background colour, so thin lines never vanish.
int area_colour(const Canvas& canvas, int x0, int x1, int y0, int y1);

// Each cell shows 1 x 2 (half) or 2 x 2 (quadrant) blocks of the picture in two colours.
enum class BlockShape { half, quadrant };

struct BlockCell {
  std::string glyph;   // one UTF-8 character: a space, a half or quadrant block, or the full block
  int foreground = 0;  // colour of the block's lit parts
  int background = 0;  // colour of the rest
  bool operator==(const BlockCell&) const = default;
};

// The picture scaled onto `columns` x `rows` cells, row by row. A part of the picture that
// holds any drawn pixel shows the colour drawn most there, so thin lines never vanish.
std::vector<BlockCell> block_picture(const Canvas& canvas, int columns, int rows, BlockShape shape);

}  // namespace qv
