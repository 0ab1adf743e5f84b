// The actions of the program's menu and the window operations they share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/workspace.h"
#include "shell/shell_services.h"
#include "textui/editor.h"
#include "textui/menu_engine.h"

namespace qv {

// Window numbers of the interactive screen.
namespace window {
inline constexpr int menu_line = 1;
inline constexpr int input = 2;
inline constexpr int output = 3;
inline constexpr int status_line = 4;
inline constexpr int list = 11;
inline constexpr int help = 14;
inline constexpr int question = 82;
}  // namespace window

// The file chooser's and the index lists' window: white on black in a green frame.
inline constexpr std::uint8_t kListTextAttr = 15;
inline constexpr std::uint8_t kListFrameAttr = 2;

// How the screen starts.
struct ScreenOptions {
  // The rows the terminal shows: 25, or 24, where the Output window has one line less.
  int rows = TextScreen::rows;
  // Run leaves out the autorun file.
  bool skip_autorun = false;
};

class InteractiveShell {
 public:
  InteractiveShell(Workspace& ws, TextScreen& screen, KeySource& keys, ShellServices& services,
                   const ScreenOptions& options = {})
      : ws_(ws), screen_(screen), keys_(keys), services_(services), options_(options) {}

  // The action of menu choice (title, item); any other pair does nothing.
  AfterAction menuaction(int title, int item);

  // Window 4 with `text` padded to the screen's width; the current window stays current.
  void showstatus(std::uint8_t attr, const std::string& text);
  // The row of the status line, the screen's last.
  int status_row() const { return options_.rows - 1; }
  // Brings a window to the front; the current window stays current.
  void exposewindow(int number);
  // Shows what the user must know (a file that could not be written, where a picture was
  // saved) on the status line until the next menu choice.
  void report_on_status_line(const std::string& text);

  // Run: the autorun file into the Output window, the input file into "output", which is then
  // shown in the Output window.
  void run();

  // Edits a file in a window and writes it back only when the text changed.
  void editfile(const std::string& name, int window_number);
  // A line typed in a one-line question window at `row`; nothing on escape.
  std::optional<std::string> askline(int row, const std::string& title);
  void open_file();
  void new_file();
  void save_input();
  void save_output();
  void dos_shell();

  // Lets the user recolour one of the fixed windows (items of the Color title).
  void choose_colour_of(int item);

  // Where the help window goes: over the whole screen between the menu line and the status
  // line, or below an index list, which stays in sight.
  enum class HelpPlace { whole_screen, below_list };
  // Shows a text file read-only in the help window.
  void showhelp(const std::string& file, HelpPlace place = HelpPlace::whole_screen);
  // Lets the user choose a file of a directory named by a numbered text and shows it.
  void help_index(const std::string& title, int directory_text, const std::string& mask);

 private:
  // Removes window `number` if it exists; the window below it becomes current.
  void remove_window(int number);
  void replace_input_file(const std::string& name);
  void restore_status_line();
  void rewrite_status_line(const std::string& text);
  // While a widget has the keys, the status line shows numbered text `number` (its keys) when
  // the settings hold it and no report is showing; the text shown before comes back when the
  // widget is done.
  class StatusWhile;
  // A help file's path: the help lies beside the settings file.
  std::string help_path(const std::string& name) const;
  void copy_to_asked_name(int row, const std::string& source);

  Workspace& ws_;
  TextScreen& screen_;
  KeySource& keys_;
  ShellServices& services_;
  ScreenOptions options_;
  Clipboard clipboard_;
  bool status_line_reports_ = false;
  std::string status_text_;  // what the status line shows
};

class InteractiveShell::StatusWhile {
 public:
  StatusWhile(InteractiveShell& shell, int number);
  ~StatusWhile();
  StatusWhile(const StatusWhile&) = delete;
  StatusWhile& operator=(const StatusWhile&) = delete;

 private:
  InteractiveShell& shell_;
  std::optional<std::string> previous_;  // nothing when the status line was left as it was
};

// Why interactive mode cannot start with these settings (a window colour of windows 1 to 4 or
// the status line text 62 missing); nothing when it can.
std::optional<std::string> interactive_settings_problem(const Store& store);

// Lays out the screen and runs the menu until File/Exit, or until the keys run out; removes
// every window and returns the exit status (1 when the settings lack what the screen needs).
// The workspace's screen output should write into the current window of `screen`.
int interactive_mode(Workspace& ws, TextScreen& screen, KeySource& keys, ShellServices& services,
                     const ScreenOptions& options = {});

}  // namespace qv
