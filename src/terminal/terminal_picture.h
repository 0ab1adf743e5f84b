// How the terminal front end shows the graphics screen: which kind of picture the terminal gets,
// where on the terminal it goes and in which colours. Pure functions, so they are tested without
// a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/canvas.h"

namespace qv {

// A sixel image; coloured quadrant or half blocks; or plain ASCII characters where the locale
// cannot show the block characters.
enum class PictureMode { sixel, quadrant_blocks, half_blocks, ascii };

// The environment variable that chooses the picture instead of the terminal's own answer:
// "sixel", "blocks" (quadrants), "halfblocks" or "ascii".
inline constexpr const char* kGraphicsModeVariable = "QORVANEL_GRAPHICS";

// Whether the terminal must be asked about itself: the variable chooses no picture, or a sixel
// image, which needs the terminal's cell size.
bool picture_mode_needs_query(std::string_view requested);

// The picture for a terminal. `requested` is the variable's value ("" when unset),
// `answers_sixel` what the terminal said of itself, `utf8` whether the locale can show the block
// characters, `term` the terminal type (the Linux console's fonts have half blocks but no
// quadrants).
PictureMode choose_picture_mode(std::string_view requested, bool answers_sixel, bool utf8,
                                std::string_view term);

// The request sent to the terminal before curses starts: its character cell size in pixels
// (xterm's window operation 16) and its primary device attributes. Terminals ignore what they
// do not know, and every terminal answers the second, so its answer ends the reply.
inline constexpr std::string_view kTerminalQuery = "\x1b[16t\x1b[c";
// Whether `reply` holds the whole answer to the device attributes request.
bool reply_is_complete(std::string_view reply);
// Whether the device attributes in `reply` list 4, sixel graphics.
bool reply_lists_sixel(std::string_view reply);

struct CellSize {
  int width = 0;  // pixels; 0 when unknown
  int height = 0;
};
// The cell size in `reply` ("ESC [ 6 ; height ; width t"); zeros when it has none.
CellSize reply_cell_size(std::string_view reply);

// A rectangle on the terminal: cells for blocks, pixels for a sixel image.
struct Placement {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Placement&) const = default;
};

// The largest 4:3 area of block cells on a terminal of `columns` x `lines`, centred. A cell is
// taken to be twice as high as it is wide.
Placement block_placement(int columns, int lines);

// The largest 4:3 image on a terminal of `columns` x `lines` cells of `cell` pixels, centred in
// whole cells (a sixel image starts at a cell's corner). The last line stays free, since an
// image reaching it would scroll the terminal. Without a known cell size the image keeps the
// canvas's own size at the top left.
Placement sixel_placement(int columns, int lines, CellSize cell);

// The picture scaled to `width` x `height` pixels, row by row, as the palette colours they show.
// A pixel covering several of the canvas's shows the colour drawn most among them, so thin
// lines survive shrinking.
std::vector<unsigned char> scaled_picture(const Canvas& canvas, int width, int height);

// scaled_picture() as a sixel image; "" when it could not be encoded.
std::string scaled_sixel_image(const Canvas& canvas, int width, int height);

// The Unicode character of a block glyph of block_picture() (one UTF-8 character).
char32_t block_character(std::string_view glyph);
// A plain-ASCII stand-in for a half-block glyph: nothing, the upper half, the lower half or all.
char ascii_block(std::string_view glyph);

// A palette colour (0 to 15) as a terminal colour number for a terminal with `colours`
// colours: the exact palette in the 256-colour cube, else the terminal's 16 or 8 colours in
// curses order (the 8-colour terminal loses the bright half).
int terminal_picture_colour(int palette_index, int colours);

}  // namespace qv
