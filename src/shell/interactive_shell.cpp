/*
 * Lays out the interactive screen's fixed windows in the colours the settings give and runs the
 * menu loop, handing each (title, item) choice to a shell action. The status line's current text
 * is kept in status_text_. A report written through report_on_status_line sets
 * status_line_reports_, so the next menu choice first puts text 62 back, and while the flag is set
 * StatusWhile leaves the line alone. The window helpers reselect whatever window was current
 * before, since the workspace's screen output writes into the current window.
 */
#include "shell/interactive_shell.h"

#include <cstdio>

#include "runtime/message_numbers.h"
#include "shell/interactive_menu.h"
#include "textui/menu_loop.h"

namespace qv {

namespace {

// The Input window's rows; the Output window has the rest down to the status line.
constexpr int kInputTop = 1;
constexpr int kInputHeight = 9;
// The Output window starts on the row right below the Input window (row 10 with these values) and
// runs down to the row above status_row().
constexpr int kOutputTop = kInputTop + kInputHeight;

std::uint8_t attribute(int value) { return static_cast<std::uint8_t>(value); }

// The fixed help files: "Help" items 1-19 are h01-h19, "Example" items 1-19 are h31-h49,
// "Keyword" items 1 and 2 are h61 and h62.
std::string help_file(int number) {
  char name[32];
  // %02d pads to two digits, so 7 gives "help\qorvanel.h07"; the name is relative and help_path
  // adds the settings directory in front.
  std::snprintf(name, sizeof name, "help\\qorvanel.h%02d", number);
  return name;
}

}  // namespace

std::optional<std::string> interactive_settings_problem(const Store& store) {
  // Windows 1 to 4 are checked in order, and only the first one that lacks a colour is reported.
  for (int number = window::menu_line; number <= window::status_line; ++number) {
    if (!store.window_color(number)) {
      return "Qorvanel.ini has no windowcolor entry for window " + std::to_string(number) +
             ", which the interactive screen needs";
    }
  }
  if (!store.message_text(message::kShellStatus)) {
    return "Qorvanel.ini has no text 62 (error(62, ...)), the status line of the interactive "
           "screen";
  }
  return std::nullopt;
}

int interactive_mode(Workspace& ws, TextScreen& screen, KeySource& keys, ShellServices& services,
                     const ScreenOptions& options) {
  // The dereferences below rely on this check: any problem ends the mode with status 1 before a
  // window is created.
  if (interactive_settings_problem(ws.store)) return 1;
  const Store& store = ws.store;
  WindowColor menu_line = *store.window_color(window::menu_line);
  WindowColor input = *store.window_color(window::input);
  WindowColor output = *store.window_color(window::output);
  WindowColor status = *store.window_color(window::status_line);

  // The shell exists before the windows because the Output window's height comes from
  // status_row(): with 25 rows that is 24 - 10 = 14 rows.
  InteractiveShell shell(ws, screen, keys, services, options);
  screen.create(window::input, attribute(input.text), attribute(input.frame), " Input ", kInputTop,
                0, kInputHeight, TextScreen::cols);
  screen.create(window::output, attribute(output.text), attribute(output.frame), " Output ",
                kOutputTop, 0, shell.status_row() - kOutputTop, TextScreen::cols);
  shell.showstatus(attribute(status.text), *store.message_text(message::kShellStatus));
  if (ws.graphics) {
    // The lambda holds a reference to the local `shell`, which is why the notice is cleared again
    // before this function returns.
    ws.graphics->notice = [&shell](const std::string& line) { shell.report_on_status_line(line); };
  }
  screen.create(window::menu_line, attribute(menu_line.text), 0, "", 0, 0, 1, 80);
  menuloop(screen, keys, ws.store, program_menu(), attribute(menu_line.text),
           [&shell](int title, int item) { return shell.menuaction(title, item); });
  if (ws.graphics) ws.graphics->notice = nullptr;
  screen.remove_all();
  return 0;
}

AfterAction InteractiveShell::menuaction(int title, int item) {
  // Each choice first takes down a pending report, so a report stays in sight until exactly the
  // next menu choice.
  restore_status_line();
  switch (title) {
    case 1:
      switch (item) {
        case 1: open_file(); break;
        case 2: new_file(); break;
        case 3: save_input(); break;
        case 4: save_output(); break;
        case 5: dos_shell(); break;
        // This is the only choice that ends the menu loop; every other path returns next_key.
        case 6: screen_.remove_all(); return AfterAction::end_program;
        default: break;
      }
      break;
    case 2:
      // Titles 2, 3 and 4 act only for item 0; Edit uses the first finame entry and does nothing
      // when the settings name no input file.
      if (item == 0 && !ws_.store.finame.empty()) {
        editfile(ws_.store.finame.front().name, window::input);
      }
      break;
    case 3:
      if (item == 0) run();
      break;
    case 4:
      if (item == 0) editfile("output", window::output);
      break;
    case 5:
      if (item >= 1 && item <= 6) choose_colour_of(item);
      break;
    case 6:
      if (item >= 1 && item <= 19) showhelp(help_path(help_file(item)));
      break;
    case 7:
      // Example items add 30 to reach their files (item 5 opens h35), and Keyword items 1 and 2
      // add 60; items 3 and 4 list directories named by numbered texts.
      if (item >= 1 && item <= 19) showhelp(help_path(help_file(30 + item)));
      break;
    case 8:
      if (item == 1 || item == 2) showhelp(help_path(help_file(60 + item)));
      if (item == 3)
        help_index(" Index of keyword in first 8 letters ", message::kHelpDirectory, "*.key");
      if (item == 4) help_index(" Library index ", message::kLibraryDirectory, "*.LI");
      break;
    default: break;
  }
  return AfterAction::next_key;
}

void InteractiveShell::showstatus(std::uint8_t attr, const std::string& text) {
  int previous = screen_.current();
  // Window 4 is created again on each call, at status_row() across the full width; the text is
  // saved so StatusWhile can bring it back.
  screen_.create(window::status_line, attr, 0, "", status_row(), 0, 1, TextScreen::cols);
  screen_.field_text(0, 0, TextScreen::cols, text);
  status_text_ = text;
  // A previous value of 0 means no window was current, so nothing is reselected.
  if (previous != 0) screen_.select(previous);
}

std::string InteractiveShell::help_path(const std::string& name) const {
  const std::string& directory = ws_.store.preferences.settings_directory;
  // The directory is prefixed as it is, with no separator added: "/etc/q/" gives
  // "/etc/q/help\qorvanel.h07".
  return directory.empty() ? name : directory + name;
}

InteractiveShell::StatusWhile::StatusWhile(InteractiveShell& shell, int number) : shell_(shell) {
  std::optional<std::string> text = shell.ws_.store.message_text(number);
  // What the user must know (where a picture went) stays until the next menu choice.
  if (!text || shell.status_line_reports_) return;
  previous_ = shell.status_text_;
  shell.rewrite_status_line(*text);
}

InteractiveShell::StatusWhile::~StatusWhile() {
  // Restoring goes through rewrite_status_line, so the line keeps whatever colour it has by then.
  if (previous_) shell_.rewrite_status_line(*previous_);
}

void InteractiveShell::exposewindow(int number) {
  int previous = screen_.current();
  // Selecting is what brings the window to the front; selecting the earlier window afterwards only
  // makes it current again.
  screen_.select(number);
  if (previous != 0) screen_.select(previous);
}

void InteractiveShell::report_on_status_line(const std::string& text) {
  rewrite_status_line(text);
  status_line_reports_ = true;
}

void InteractiveShell::restore_status_line() {
  if (!status_line_reports_) return;
  status_line_reports_ = false;
  rewrite_status_line(ws_.store.message_text(message::kShellStatus).value_or(""));
}

// In the status line's own colour, which the Color menu may have changed.
void InteractiveShell::rewrite_status_line(const std::string& text) {
  int previous = screen_.current();
  // When window 4 does not exist yet, nothing is drawn; its colour is read from the window itself
  // so a recolouring from the Color menu is kept.
  if (!screen_.select(window::status_line)) return;
  std::uint8_t attr = screen_.text_attr();
  screen_.select(previous);
  showstatus(attr, text);
}

void InteractiveShell::remove_window(int number) {
  if (screen_.select(number)) screen_.remove();
}

}  // namespace qv
