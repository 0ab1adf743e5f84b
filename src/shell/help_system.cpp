// Help: text files shown read-only in the help window, and the keyword and library indexes
// from which the user picks one.
#include "io/channels.h"
#include "runtime/message_numbers.h"
#include "shell/interactive_files.h"
#include "shell/interactive_shell.h"
#include "textui/widget_colour.h"
#include "textui/widget_file_chooser.h"
#include "textui/widget_viewer.h"

namespace qv {

namespace {

// The index lists end on this row, which the help window shares with their bottom frame.
constexpr int kBelowListTop = 11;

}  // namespace

void InteractiveShell::showhelp(const std::string& file, HelpPlace place) {
  std::optional<WindowColor> colour = ws_.store.window_color(window::help);
  if (!colour) return;
  int previous = screen_.current();
  // Help pages are long: the window reaches down to the status line, and from the menu line
  // unless it must leave the list it was chosen from in sight.
  bool below_list = place == HelpPlace::below_list;
  int top = below_list ? kBelowListTop : 1;
  int left = below_list ? 1 : 0;
  screen_.create(window::help, static_cast<std::uint8_t>(colour->text),
                 static_cast<std::uint8_t>(colour->frame), " Help ", top, left, status_row() - top,
                 TextScreen::cols - 2 * left);
  std::optional<std::string> text = read_whole_file(file, ws_.store.preferences.encoding);
  StatusWhile status(*this, message::kViewerStatus);
  view_text(screen_, keys_, text ? *text : "The help file " + file + " cannot be read.");
  remove_window(window::help);
  if (previous != 0) screen_.select(previous);
}

void InteractiveShell::help_index(const std::string& title, int directory_text,
                                  const std::string& mask) {
  screen_.create(window::list, kListTextAttr, kListFrameAttr, title, 3, 3, 9, 77);
  if (std::optional<std::string> directory = ws_.store.message_text(directory_text)) {
    StatusWhile status(*this, message::kListStatus);
    if (auto chosen = choose_file(screen_, keys_, resolve_path(*directory), mask)) {
      showhelp(*chosen, HelpPlace::below_list);
    }
  }
  remove_window(window::list);
}

}  // namespace qv
