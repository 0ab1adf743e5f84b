#include "shell/startup.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "eval/language.h"
#include "graphics/graphics_language.h"
#include "graphics/graphics_screen.h"
#include "io/stdin_keyboard.h"
#include "model/workspace.h"
#include "runtime/interpreter_thread.h"
#include "shell/batch_mode.h"
#include "shell/interactive_shell.h"
#include "shell/interactive_terminal.h"
#include "shell/interactive_window_output.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "shell/window_keyboard.h"
#include "terminal/terminal.h"
#include "textui/text_screen.h"

namespace qv {

namespace {

constexpr const char* kUsage =
    "Usage: qorvanel [FILE]\n"
    "Without FILE, shows the interactive screen (it needs a terminal of at least 80 x 25):\n"
    "write statements in the Input window, choose Run, read the results in the Output window.\n"
    "With FILE, runs its statements in batch mode: the autorun file named in Qorvanel.ini\n"
    "runs first, with its results on the screen; then every statement of FILE is written\n"
    "after \"IN:  \" and its result after \"OUT: \" to the file \"output\" in the current\n"
    "directory. Qorvanel.ini is read from the current directory.\n"
    "\n"
    "Options:\n"
    "  --help     show this text\n"
    "  --version  show the version\n";

// The command tail as the program's caller typed it: the arguments joined by blanks, without
// leading blanks and tabs.
std::string command_tail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  std::size_t start = tail.find_first_not_of(" \t");
  return start == std::string::npos ? std::string() : tail.substr(start);
}

int run_batch(const std::string& file) {
  StreamSink screen(stdout);
  StdinKeyboard keyboard;
  Workspace ws(screen);
  GraphicsScreen graphics;
  install_language(ws);
  install_graphics(ws, graphics);
  ws.keyboard = &keyboard;
  if (auto error = loadsettings(ws.store)) {
    std::fprintf(stderr, "qorvanel: %s\n", error->describe().c_str());
    return 1;
  }
  set_node_byte_limit(default_node_memory_limit());
  return batch_mode(ws, file);
}

int run_interactive() {
  TextScreen text_screen;
  WindowOutput screen(text_screen);
  Workspace ws(screen);
  GraphicsScreen graphics;
  install_language(ws);
  install_graphics(ws, graphics);
  if (auto error = loadsettings(ws.store)) {
    std::fprintf(stderr, "qorvanel: %s\n", error->describe().c_str());
    return 1;
  }
  if (auto problem = interactive_settings_problem(ws.store)) {
    std::fprintf(stderr, "qorvanel: %s\n", problem->c_str());
    return 1;
  }
  set_node_byte_limit(default_node_memory_limit());

  std::unique_ptr<Terminal> terminal;
  try {
    terminal = std::make_unique<Terminal>(text_screen);
  } catch (const TerminalError& error) {
    std::fprintf(stderr, "qorvanel: %s\n", error.what());
    return 1;
  }
  // While graphics mode lasts the terminal shows the picture; it is painted whenever the
  // screen is flushed (after every statement of a Run) and before a key is read.
  terminal->show_graphics(&graphics);
  screen.on_flush = [&terminal] { terminal->refresh(); };
  WindowKeyboard keyboard(text_screen, *terminal, screen);
  ws.keyboard = &keyboard;
  TerminalServices services(*terminal);
  return interactive_mode(ws, text_screen, *terminal, services);
}

}  // namespace

int startup(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("qorvanel %s\n", QV_VERSION);
    return 0;
  }
  std::string file = command_tail(argc, argv);
  install_user_break_handler();
  if (file.empty()) return run_on_large_stack(run_interactive);
  return run_on_large_stack([&file] { return run_batch(file); });
}

}  // namespace qv
