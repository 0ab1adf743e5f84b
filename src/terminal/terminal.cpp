#include "terminal/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/graphics_picture.h"
#include "io/cp437.h"
#include "terminal/terminal_mapping.h"
#include "terminal/terminal_picture.h"
#include "terminal/terminal_probe.h"
#include "terminal/terminal_restore.h"

namespace qv {

namespace {

// Esc must arrive at once, not after curses' default second of waiting for a sequence.
constexpr int escape_delay_ms = 25;
// Long enough for a terminal across a network, short enough not to delay the start.
constexpr int query_timeout_ms = 200;
// A Run shows the screen after every statement; a picture that changes with each is shown at
// most ten times a second, since each showing costs a whole image.
constexpr std::chrono::milliseconds picture_interval{100};

std::string size_text(int columns, int lines) {
  return std::to_string(columns) + " x " + std::to_string(lines);
}

// On 24 lines the interface does with one line less of the Output window.
constexpr int fewest_rows = TextScreen::rows - 1;

std::string too_small_text(int columns, int lines, int rows) {
  return "Qorvanel needs a terminal of at least " + size_text(TextScreen::cols, rows) +
         " characters; this one is " + size_text(columns, lines) + ".";
}

// Ctrl-S and Ctrl-Q are keys of the editor, not the terminal's pause and resume.
void flow_control_off() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
}

const cchar_t* line_piece(LineGlyph glyph) {
  switch (glyph) {
    case LineGlyph::hline: return WACS_HLINE;
    case LineGlyph::vline: return WACS_VLINE;
    case LineGlyph::ulcorner: return WACS_ULCORNER;
    case LineGlyph::urcorner: return WACS_URCORNER;
    case LineGlyph::llcorner: return WACS_LLCORNER;
    case LineGlyph::lrcorner: return WACS_LRCORNER;
    case LineGlyph::ltee: return WACS_LTEE;
    case LineGlyph::rtee: return WACS_RTEE;
    case LineGlyph::ttee: return WACS_TTEE;
    case LineGlyph::btee: return WACS_BTEE;
    case LineGlyph::plus: return WACS_PLUS;
    case LineGlyph::board: return WACS_CKBOARD;
    case LineGlyph::block: return WACS_BLOCK;
    case LineGlyph::degree: return WACS_DEGREE;
    case LineGlyph::plminus: return WACS_PLMINUS;
    case LineGlyph::lequal: return WACS_LEQUAL;
    case LineGlyph::gequal: return WACS_GEQUAL;
    case LineGlyph::pi: return WACS_PI;
    case LineGlyph::bullet: return WACS_BULLET;
    case LineGlyph::uarrow: return WACS_UARROW;
    case LineGlyph::darrow: return WACS_DARROW;
    case LineGlyph::larrow: return WACS_LARROW;
    case LineGlyph::rarrow: return WACS_RARROW;
    case LineGlyph::diamond: return WACS_DIAMOND;
    case LineGlyph::none: break;
  }
  return nullptr;
}

bool locale_is_utf8() {
  std::string_view codeset = nl_langinfo(CODESET);
  return codeset == "UTF-8" || codeset == "utf8";
}

std::string_view environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

struct Terminal::State {
  const TextScreen& screen;
  SCREEN* curses = nullptr;
  int rows = TextScreen::rows;  // of the cell screen shown, chosen at the start
  bool sixteen_colours = false;
  bool colours = false;
  bool unicode = false;  // the locale lets the terminal show every glyph of code page 437
  std::uint64_t painted_version = 0;
  bool repaint = true;      // the terminal shows something else than the cell screen
  std::deque<int> pending;  // codes of a key not yet handed out (the scan code after 0)
  const GraphicsScreen* graphics = nullptr;
  PictureMode picture_mode = PictureMode::ascii;
  CellSize answered_cell;        // as the terminal told at the start
  bool showing_picture = false;  // the terminal shows the graphics screen
  std::uint64_t painted_canvas = 0;
  Placement painted_image;  // where the last sixel image went
  std::chrono::steady_clock::time_point picture_painted;

  explicit State(const TextScreen& s) : screen(s) {}

  bool big_enough() const { return LINES >= rows && COLS >= TextScreen::cols; }
  bool graphics_on() const { return graphics != nullptr && graphics->on(); }

  attr_t attributes_of(std::uint8_t attr, short& pair) const {
    TerminalColours c = terminal_colours(attr, sixteen_colours);
    attr_t attributes = A_NORMAL;
    if (c.bold) attributes |= A_BOLD;
    if (c.blink) attributes |= A_BLINK;
    pair = 0;
    if (colours) {
      int found = alloc_pair(c.foreground, c.background);
      if (found > 0) pair = static_cast<short>(found);
    } else {
      // Without colours: light on dark stays plain, anything on a background is reversed.
      if (c.background != 0) attributes |= A_REVERSE;
      if ((attr & 0x08) != 0) attributes |= A_BOLD;
    }
    return attributes;
  }

  // The message, word-wrapped to the terminal's width and centred.
  cchar_t glyph_of(std::uint8_t ch, attr_t attributes, short pair) const {
    wchar_t text[CCHARW_MAX + 1] = {};
    if (unicode) {
      text[0] = static_cast<wchar_t>(cp437_to_unicode(ch));
    } else {
      AsciiGlyph glyph = ascii_glyph(ch);
      if (const cchar_t* piece = line_piece(glyph.line)) {
        // The piece carries the terminal's alternate-character-set attribute; ours are added.
        attr_t piece_attributes = A_NORMAL;
        short piece_pair = 0;
        getcchar(piece, text, &piece_attributes, &piece_pair, nullptr);
        attributes |= piece_attributes;
      } else {
        text[0] = static_cast<wchar_t>(static_cast<unsigned char>(glyph.stand_in));
      }
    }
    cchar_t shown;
    setcchar(&shown, text, attributes, pair, nullptr);
    return shown;
  }

  void paint_too_small() {
    erase();
    std::vector<std::string> lines(1);
    std::istringstream words(too_small_text(COLS, LINES, rows));
    for (std::string word; words >> word;) {
      std::string& line = lines.back();
      if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > COLS)
        lines.push_back(word);
      else
        line += (line.empty() ? "" : " ") + word;
    }
    int row = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
    for (const std::string& line : lines) {
      int col = std::max(0, (COLS - static_cast<int>(line.size())) / 2);
      mvaddnstr(row++, col, line.c_str(), COLS);
    }
    curs_set(0);
    wrefresh(stdscr);
  }

  // The pixel size of the terminal's cells: as the terminal reports it now (its font may have
  // changed), else as it answered at the start.
  CellSize cell_size() const {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0 &&
        size.ws_xpixel > 0 && size.ws_ypixel > 0) {
      return CellSize{size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
    }
    return answered_cell;
  }

  // The image goes past curses, which keeps believing in the cells it last painted; a cleared
  // terminal under the first image and a full repaint after the last one keep the two apart.
  void paint_sixel(bool fresh) {
    Placement place = sixel_placement(COLS, LINES, cell_size());
    if (fresh || place != painted_image) {
      clearok(stdscr, TRUE);
      erase();
      wrefresh(stdscr);
    }
    painted_image = place;
    std::string image = scaled_sixel_image(graphics->canvas, place.width, place.height);
    write_to_terminal("\x1b[" + std::to_string(place.top + 1) + ";" +
                      std::to_string(place.left + 1) + "H" + image);
  }

  void paint_blocks() {
    Placement place = block_placement(COLS, LINES);
    BlockShape shape =
        picture_mode == PictureMode::quadrant_blocks ? BlockShape::quadrant : BlockShape::half;
    std::vector<BlockCell> cells =
        block_picture(graphics->canvas, place.width, place.height, shape);
    erase();
    std::size_t next = 0;
    for (int r = 0; r < place.height; ++r) {
      for (int c = 0; c < place.width; ++c) {
        const BlockCell& cell = cells[next++];
        short pair = 0;
        if (colours) {
          int found = alloc_pair(terminal_picture_colour(cell.foreground, COLORS),
                                 terminal_picture_colour(cell.background, COLORS));
          if (found > 0) pair = static_cast<short>(found);
        }
        wchar_t text[CCHARW_MAX + 1] = {};
        text[0] = picture_mode == PictureMode::ascii
                      ? static_cast<wchar_t>(ascii_block(cell.glyph))
                      : static_cast<wchar_t>(block_character(cell.glyph));
        cchar_t shown;
        setcchar(&shown, text, A_NORMAL, pair, nullptr);
        mvadd_wch(place.top + r, place.left + c, &shown);
      }
    }
    wrefresh(stdscr);
  }

  // The graphics screen, when its canvas changed or the terminal showed something else.
  void paint_picture() {
    std::uint64_t version = graphics->canvas.version();
    bool fresh = !showing_picture || repaint;
    if (!fresh && painted_canvas == version) return;
    curs_set(0);
    if (picture_mode == PictureMode::sixel) {
      paint_sixel(fresh);
    } else {
      paint_blocks();
    }
    showing_picture = true;
    repaint = false;
    painted_canvas = version;
    picture_painted = std::chrono::steady_clock::now();
  }

  // The graphics screen while graphics mode is on, else the cell screen, centred on a larger
  // terminal.
  void paint() {
    if (graphics_on()) {
      paint_picture();
      return;
    }
    if (showing_picture) {
      showing_picture = false;
      repaint = true;
      clearok(stdscr, TRUE);
    }
    if (!big_enough()) {
      paint_too_small();
      repaint = true;
      return;
    }
    if (!repaint && painted_version == screen.version()) return;
    if (repaint) erase();
    int top = (LINES - rows) / 2;
    int left = (COLS - TextScreen::cols) / 2;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < TextScreen::cols; ++c) {
        Cell cell = screen.screen_cell(r, c);
        short pair = 0;
        attr_t attributes = attributes_of(cell.attr, pair);
        cchar_t shown = glyph_of(cell.ch, attributes, pair);
        mvadd_wch(top + r, left + c, &shown);
      }
    }
    int row = 0, col = 0;
    if (screen.screen_cursor(row, col)) {
      move(top + row, left + col);
      curs_set(1);
    } else {
      curs_set(0);
    }
    wrefresh(stdscr);
    painted_version = screen.version();
    repaint = false;
  }
};

Terminal::Terminal(const TextScreen& screen) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw TerminalError("The interactive screen needs a terminal for its input and output.");
  // Only the character type follows the user's locale: numbers must keep their '.'.
  std::setlocale(LC_CTYPE, "");
  // Asked before curses reads the keyboard, so the answer never arrives as keys.
  std::string_view requested = environment(kGraphicsModeVariable);
  std::string answer =
      picture_mode_needs_query(requested) ? ask_terminal(kTerminalQuery, query_timeout_ms) : "";
  SCREEN* curses = newterm(nullptr, stdout, stdin);
  if (curses == nullptr) {
    const char* type = std::getenv("TERM");
    throw TerminalError(std::string("The terminal type \"") + (type ? type : "") +
                        "\" is not known to this system.");
  }
  if (LINES < fewest_rows || COLS < TextScreen::cols) {
    std::string message = too_small_text(COLS, LINES, fewest_rows);
    endwin();
    delscreen(curses);
    throw TerminalError(message);
  }
  state_ = new State(screen);
  state_->curses = curses;
  state_->rows = std::min(LINES, TextScreen::rows);
  state_->unicode = locale_is_utf8();
  state_->picture_mode = choose_picture_mode(requested, reply_lists_sixel(answer), state_->unicode,
                                             environment("TERM"));
  state_->answered_cell = reply_cell_size(answer);
  arm_terminal_restore();
  // cbreak keeps the terminal's signals, so Ctrl+C still interrupts a running statement.
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  set_escdelay(escape_delay_ms);
  flow_control_off();
  // Kept as the program's mode, which suspend() and resume() save and restore; endwin() gives
  // the shell back its own, flow control included.
  def_prog_mode();
  if (has_colors()) {
    start_color();
    state_->colours = true;
    state_->sixteen_colours = COLORS >= 16;
  }
  state_->paint();
}

int Terminal::rows() const { return state_->rows; }

Terminal::~Terminal() {
  endwin();
  disarm_terminal_restore();
  delscreen(state_->curses);
  delete state_;
}

int Terminal::read_code() {
  State& s = *state_;
  if (!s.pending.empty()) {
    int code = s.pending.front();
    s.pending.pop_front();
    return code;
  }
  // A signal (Ctrl+C) interrupts the wait, and curses then reports a failed read once more
  // without a reason; only failures that keep coming mean the input is gone.
  constexpr int failures_meaning_no_input = 16;
  int failures = 0;
  for (;;) {
    s.paint();
    wint_t typed = 0;
    errno = 0;
    int kind = get_wch(&typed);
    if (kind == ERR) {
      if (errno == EINTR) continue;
      if (++failures >= failures_meaning_no_input) return -1;
      continue;
    }
    failures = 0;
    if (kind == KEY_CODE_YES && typed == KEY_RESIZE) {
      s.repaint = true;
      continue;
    }
    // Keys typed while the screen cannot be shown would act unseen; the picture fits any size.
    if (!s.big_enough() && !s.graphics_on()) continue;
    std::vector<int> codes;
    if (kind == KEY_CODE_YES) {
      const char* name = keyname(static_cast<int>(typed));
      if (name != nullptr) codes = pc_codes_for_key_name(name);
    } else {
      codes = pc_codes_for_char(static_cast<char32_t>(typed));
    }
    if (codes.empty()) continue;
    s.pending.assign(codes.begin() + 1, codes.end());
    return codes.front();
  }
}

void Terminal::refresh() {
  State& s = *state_;
  bool picture_just_shown = s.graphics_on() && s.showing_picture && !s.repaint &&
                            std::chrono::steady_clock::now() - s.picture_painted < picture_interval;
  // The latest picture is shown at the latest when a key is awaited.
  if (!picture_just_shown) s.paint();
}

void Terminal::show_graphics(const GraphicsScreen* graphics) {
  state_->graphics = graphics;
  state_->paint();
}

void Terminal::suspend() {
  def_prog_mode();
  endwin();
}

void Terminal::resume() {
  reset_prog_mode();
  state_->repaint = true;
  state_->paint();
}

}  // namespace qv
