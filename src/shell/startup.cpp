#include "shell/startup.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "eval/language.h"
#include "graphics/graphics_language.h"
#include "graphics/graphics_screen.h"
#include "io/stdin_keyboard.h"
#include "model/workspace.h"
#include "runtime/interpreter_thread.h"
#include "shell/batch_mode.h"
#include "shell/command_line.h"
#include "shell/console.h"
#include "shell/interactive_shell.h"
#include "shell/interactive_terminal.h"
#include "shell/interactive_window_output.h"
#include "shell/line_editor.h"
#include "shell/settings.h"
#include "shell/settings_location.h"
#include "shell/shell_services.h"
#include "shell/window_keyboard.h"
#include "terminal/terminal.h"
#include "textui/text_screen.h"

namespace qv {

namespace {

// Loads the settings found first (see settings_location.h); false, with the reason told on
// standard error, when there are none or they cannot be read.
bool load_found_settings(Store& store) {
  std::optional<SettingsPlace> place = find_settings();
  if (!place) {
    std::string looked;
    for (const std::string& directory : settings_directories()) {
      looked += "\n  " + (directory.empty() ? std::string("the current folder") : directory);
    }
    std::fprintf(stderr, "qorvanel: %s: cannot open: it is in none of these folders:%s\n",
                 kSettingsName, looked.c_str());
    return false;
  }
  if (auto error = loadsettings(store, place->path, place->directory)) {
    std::fprintf(stderr, "qorvanel: %s\n", error->describe().c_str());
    return false;
  }
  return true;
}

// Batch mode and the line console: text on standard output, keys from standard input.
int run_text_mode(const CommandLine& line, bool console) {
  StreamSink screen(stdout);
  StdinKeyboard keyboard;
  Workspace ws(screen);
  GraphicsScreen graphics;
  install_language(ws);
  install_graphics(ws, graphics);
  ws.keyboard = &keyboard;
  if (!load_found_settings(ws.store)) return kExitCannotRun;
  TextEncoding encoding = ws.store.preferences.encoding;
  screen.set_encoding(encoding);
  keyboard.set_encoding(encoding);
  set_node_byte_limit(default_node_memory_limit());
  if (!console) return batch_mode(ws, line);
  if (isatty(STDIN_FILENO)) {
    LineEditor editor(console_history_file());
    return console_mode(ws, line, editor);
  }
  StreamReader reader(stdin, encoding);
  return console_mode(ws, line, reader);
}

int run_full_screen(const CommandLine& line) {
  TextScreen text_screen;
  WindowOutput screen(text_screen);
  Workspace ws(screen);
  GraphicsScreen graphics;
  install_language(ws);
  install_graphics(ws, graphics);
  if (!load_found_settings(ws.store)) return kExitCannotRun;
  if (auto problem = interactive_settings_problem(ws.store)) {
    std::fprintf(stderr, "qorvanel: %s\n", problem->c_str());
    return kExitCannotRun;
  }
  set_node_byte_limit(default_node_memory_limit());

  std::unique_ptr<Terminal> terminal;
  try {
    terminal = std::make_unique<Terminal>(text_screen);
  } catch (const TerminalError& error) {
    std::fprintf(stderr, "qorvanel: %s\n", error.what());
    return kExitCannotRun;
  }
  // While graphics mode lasts the terminal shows the picture; it is painted whenever the
  // screen is flushed (after every statement of a Run) and before a key is read.
  terminal->show_graphics(&graphics);
  screen.on_flush = [&terminal] { terminal->refresh(); };
  WindowKeyboard keyboard(text_screen, *terminal, screen);
  ws.keyboard = &keyboard;
  TerminalServices services(*terminal);
  ScreenOptions options;
  options.rows = terminal->rows();
  options.skip_autorun = line.skip_autorun;
  return interactive_mode(ws, text_screen, *terminal, services, options);
}

}  // namespace

int startup(int argc, char** argv) {
  auto parsed = parse_command_line(argc, argv);
  if (const auto* done = std::get_if<CommandLineExit>(&parsed)) {
    std::fputs(done->out.c_str(), stdout);
    std::fputs(done->err.c_str(), stderr);
    return done->status;
  }
  const CommandLine line = std::get<CommandLine>(std::move(parsed));
  install_user_break_handler();
  // Statements piped in without a file are read as the console reads them.
  bool console = line.console || (line.sources.empty() && !isatty(STDIN_FILENO));
  if (console || !line.sources.empty()) {
    return run_on_large_stack([&line, console] { return run_text_mode(line, console); });
  }
  return run_on_large_stack([&line] { return run_full_screen(line); });
}

}  // namespace qv
