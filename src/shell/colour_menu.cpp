// The Color title: the user recolours the text or the frame of one of the fixed windows. The
// change lives in the window only; the settings are not touched.
#include "shell/interactive_shell.h"
#include "textui/widget_colour.h"

namespace qv {

namespace {

struct ColourItem {
  int window_number;
  ColourTarget target;
};

// Items 1-6: Menu line, Input window, input Border, output Window, Output border, Status line.
constexpr ColourItem kColourItems[] = {
    {window::menu_line, ColourTarget::text}, {window::input, ColourTarget::text},
    {window::input, ColourTarget::frame},    {window::output, ColourTarget::text},
    {window::output, ColourTarget::frame},   {window::status_line, ColourTarget::text},
};

}  // namespace

void InteractiveShell::choose_colour_of(int item) {
  if (item < 1 || item > static_cast<int>(std::size(kColourItems))) return;
  const ColourItem& choice = kColourItems[item - 1];
  int previous = screen_.current();
  if (!screen_.select(choice.window_number)) return;
  choose_colour(screen_, keys_, choice.target);
  screen_.select(previous);
}

}  // namespace qv
