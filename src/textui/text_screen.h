// The 25 x 80 text screen as the interactive interface sees it: numbered windows in z-order,
// each with a text attribute, an optional frame with its own attribute and a title. Everything
// is drawn into cells of memory; the terminal front end paints them, and tests read them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// One screen cell: a code page 437 character and a PC text attribute (bits 0-2 foreground,
// bit 3 intensity, bits 4-6 background, bit 7 blink).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  static constexpr int rows = 25;
  static constexpr int cols = 80;

  TextScreen();
  // Defined where Window is complete.
  ~TextScreen();
  TextScreen(const TextScreen&);
  TextScreen& operator=(const TextScreen&);
  TextScreen(TextScreen&&) noexcept;
  TextScreen& operator=(TextScreen&&) noexcept;

  // Creates window `number` at screen (row, col) with its outer size; frame_attr 0 means no
  // frame. A window of the same number is replaced. The new window is cleared, drawn on top
  // and becomes current. The place is clipped to the screen.
  void create(int number, std::uint8_t text_attr, std::uint8_t frame_attr, std::string title,
              int row, int col, int height, int width);
  // Makes an existing window current and brings it to the front; false if there is none.
  bool select(int number);
  // The current window's number; 0 when there is none.
  int current() const;
  bool exists(int number) const;
  // Removes the current window, uncovering what lay below; the window below becomes current.
  void remove();
  // Removes every window and clears the screen.
  void remove_all();

  // The operations below act on the current window and do nothing when there is none.
  // Positions are relative to the window's inside (inside the frame when it has one).
  void clear();
  // Writes text into `length` cells from (row, col), padded with blanks; line breaks, tabs and
  // carriage returns show as blanks. Cells outside the window are dropped.
  void field_text(int row, int col, int length, std::string_view text);
  void field_attr(int row, int col, int length, std::uint8_t attr);
  void put_char(int row, int col, std::uint8_t ch);
  void put_attr(int row, int col, std::uint8_t attr);
  Cell cell(int row, int col) const;
  void set_cursor(int row, int col);

  int inner_height() const;
  int inner_width() const;
  // Where set_cursor last put the cursor, inside coordinates; 0 when there is no window.
  int cursor_row() const;
  int cursor_col() const;
  // Whether the current window was created with a frame (its frame attribute may later be 0).
  bool framed() const;
  std::uint8_t text_attr() const;
  std::uint8_t frame_attr() const;
  // New attributes recolour the whole window: every cell that had the old text attribute,
  // or the frame.
  void set_text_attr(std::uint8_t attr);
  void set_frame_attr(std::uint8_t attr);

  // What the terminal shows: the windows composed in z-order over a blank screen.
  Cell screen_cell(int row, int col) const;
  // The cursor in screen coordinates, inside the current window; false when there is none.
  bool screen_cursor(int& row, int& col) const;
  // A line of the composed screen as characters, for tests and diagnostics.
  std::string screen_row_text(int row) const;
  // Counts every change, so a painter can skip repainting an unchanged screen.
  std::uint64_t version() const { return version_; }

 private:
  struct Window;
  Window* current_window();
  const Window* current_window() const;

  std::vector<Window> windows_;  // bottom to top; the current window is the last
  std::uint64_t version_ = 0;
};

}  // namespace qv
