#include "shell/startup.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "eval/library_loader.h"
#include "model/workspace.h"
#include "platform/interpreter_thread.h"
#include "platform/terminal_keyboard.h"
#include "shell/batch_mode.h"
#include "shell/settings.h"

namespace qv {

namespace {

constexpr const char* kUsage =
    "Usage: qorvanel FILE\n"
    "Runs the statements of FILE in batch mode: the autorun file named in Qorvanel.ini runs\n"
    "first, with its results on the screen; then every statement of FILE is written after\n"
    "\"IN:  \" and its result after \"OUT: \" to the file \"output\" in the current directory.\n"
    "Qorvanel.ini is read from the current directory.\n"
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

int run_program(const std::string& file) {
  StreamSink screen(stdout);
  TerminalKeyboard keyboard;
  Workspace ws(screen);
  install_library_loader(ws);
  ws.keyboard = &keyboard;
  if (auto error = loadsettings(ws.store)) {
    std::fprintf(stderr, "qorvanel: %s\n", error->describe().c_str());
    return 1;
  }
  set_node_byte_limit(default_node_memory_limit());
  return batch_mode(ws, file);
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
  if (file.empty()) {
    std::fputs("qorvanel: the interactive screen is not available in this build; name a "
               "statement file to run.\n",
               stderr);
    std::fputs(kUsage, stderr);
    return 2;
  }
  install_user_break_handler();
  return run_on_large_stack([&file] { return run_program(file); });
}

}  // namespace qv
