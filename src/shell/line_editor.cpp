#include "shell/line_editor.h"

#include <fcntl.h>
#include <histedit.h>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "io/text_encoding.h"
#include "runtime/faults.h"

namespace qv {

namespace {

constexpr const wchar_t* kPrompt = L"qorvanel> ";
constexpr const wchar_t* kContinuationPrompt = L"      ... ";
constexpr int kHistorySize = 1000;

// Ctrl-C at the prompt must wake the line editor, which waits for a key on the interpreter's
// thread while the signal may arrive on another: the handler writes a byte to this pipe, which
// the key reader watches beside the terminal. Written by the signal handler, so plain ints.
int wake_pipe[2] = {-1, -1};

extern "C" void on_console_interrupt(int) {
  request_user_break();
  char byte = 1;
  [[maybe_unused]] ssize_t written = write(wake_pipe[1], &byte, 1);
}

void drain_wake_pipe() {
  char bytes[64];
  while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

// One byte of the terminal; false at its end or on a wake-up.
enum class Byte { got, end, woken };

Byte read_byte(unsigned char& byte) {
  for (;;) {
    pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}};
    if (poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return Byte::end;
    }
    if ((watched[1].revents & POLLIN) != 0) {
      drain_wake_pipe();
      return Byte::woken;
    }
    ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got == 1) return Byte::got;
    if (got < 0 && errno == EINTR) continue;
    return Byte::end;
  }
}

// libedit's key reader: one character of the terminal, decoded from UTF-8. Returns 1 for a
// character, 0 at the end of the input and -1 when Ctrl-C woke it (libedit then gives up the
// line).
int read_character(EditLine*, wchar_t* character) {
  unsigned char byte = 0;
  Byte first = read_byte(byte);
  if (first == Byte::end) return 0;
  if (first == Byte::woken) return -1;
  std::string sequence(1, static_cast<char>(byte));
  int length = utf8_sequence_length(byte);
  for (int i = 1; i < length; ++i) {
    Byte next = read_byte(byte);
    if (next == Byte::woken) return -1;
    if (next == Byte::end) break;
    sequence.push_back(static_cast<char>(byte));
  }
  // A byte that is no UTF-8 is taken as the code page 437 character it is.
  std::optional<char32_t> decoded = utf8_character(sequence);
  char32_t shown = decoded ? *decoded : cp437_to_characters(sequence.substr(0, 1)).front();
  *character = static_cast<wchar_t>(shown);
  return 1;
}

const wchar_t* main_prompt(EditLine*) { return kPrompt; }
const wchar_t* continuation_prompt(EditLine*) { return kContinuationPrompt; }

// Wide characters need a locale that has them; the user's, else the C library's UTF-8 one.
void use_a_utf8_locale() {
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    std::string_view codeset = nl_langinfo(CODESET);
    if (codeset == "UTF-8" || codeset == "utf8") return;
  }
  std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

struct LineEditor::State {
  EditLine* editor = nullptr;
  std::FILE* shown = stdout;
  HistoryW* history = nullptr;
  std::string history_file;
  struct sigaction earlier_interrupt {};
  std::optional<termios> earlier_modes;
};

std::string console_history_file() {
  std::string state = environment("XDG_STATE_HOME");
  if (state.starts_with('/')) return state + "/qorvanel/history";
  std::string home = environment("HOME");
  if (home.empty()) return "";
  return home + "/.local/state/qorvanel/history";
}

LineEditor::LineEditor(std::string history_file) : state_(new State) {
  State& s = *state_;
  s.history_file = std::move(history_file);
  use_a_utf8_locale();
  if (wake_pipe[0] < 0 && pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) {
    wake_pipe[0] = wake_pipe[1] = -1;
  }
  struct sigaction interrupt {};
  interrupt.sa_handler = on_console_interrupt;
  sigemptyset(&interrupt.sa_mask);
  interrupt.sa_flags = SA_RESTART;
  sigaction(SIGINT, &interrupt, &s.earlier_interrupt);
  // The terminal's modes go back as they were when the console ends.
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) s.earlier_modes = modes;

  s.history = history_winit();
  HistEventW event;
  history_w(s.history, &event, H_SETSIZE, kHistorySize);
  history_w(s.history, &event, H_SETUNIQUE, 1);
  if (!s.history_file.empty()) history_w(s.history, &event, H_LOAD, s.history_file.c_str());

  // The prompt and the line being edited go where the user looks: the terminal of standard
  // output, else of standard error (results may be going to a file).
  s.shown = isatty(STDOUT_FILENO) ? stdout : stderr;
  s.editor = el_init("qorvanel", stdin, s.shown, stderr);
  el_wset(s.editor, EL_EDITOR, L"emacs");
  el_wset(s.editor, EL_PROMPT, main_prompt);
  el_wset(s.editor, EL_HIST, history_w, s.history);
  el_set(s.editor, EL_GETCFN, read_character);
  // Between lines, while a statement runs, Ctrl-C would show as "^C" before the message that
  // it ended the statement; the message alone says it. (libedit sets that mode itself.)
  el_set(s.editor, EL_SETTY, "-x", "-echoctl", nullptr);
  // The user's own key bindings (~/.editrc).
  el_source(s.editor, nullptr);
}

LineEditor::~LineEditor() {
  el_end(state_->editor);
  history_wend(state_->history);
  sigaction(SIGINT, &state_->earlier_interrupt, nullptr);
  if (state_->earlier_modes) tcsetattr(STDIN_FILENO, TCSANOW, &*state_->earlier_modes);
  delete state_;
}

ConsoleReader::Got LineEditor::read_line(bool continuation, std::string& line) {
  State& s = *state_;
  // A Ctrl-C that ended the last statement has done its work.
  drain_wake_pipe();
  el_wset(s.editor, EL_PROMPT, continuation ? continuation_prompt : main_prompt);
  int count = 0;
  const wchar_t* typed = el_wgets(s.editor, &count);
  if (typed == nullptr) {
    // The next prompt, or the shell's, starts on a line of its own.
    std::fputs("\n", s.shown);
    std::fflush(s.shown);
    return count < 0 && user_break_pending() ? Got::interrupted : Got::end;
  }
  std::u32string characters;
  for (const wchar_t* c = typed; *c != L'\0' && *c != L'\n'; ++c) {
    characters.push_back(static_cast<char32_t>(*c));
  }
  line = characters_to_cp437(characters);
  return Got::line;
}

void LineEditor::remember(const std::string& statement) {
  State& s = *state_;
  std::u32string characters = cp437_to_characters(statement);
  std::wstring wide(characters.begin(), characters.end());
  HistEventW event;
  history_w(s.history, &event, H_ENTER, wide.c_str());
  if (s.history_file.empty()) return;
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(s.history_file).parent_path(), error);
  history_w(s.history, &event, H_SAVE, s.history_file.c_str());
}

}  // namespace qv
