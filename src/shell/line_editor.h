// The line console on a terminal: a prompt, line editing and a history kept between runs
// (libedit), and Ctrl-C dropping the statement being typed.
#pragma once

#include <string>

#include "shell/console.h"

namespace qv {

class LineEditor : public ConsoleReader {
 public:
  // Takes over Ctrl-C for as long as it lives: at the prompt it drops the statement being
  // typed, while a statement runs it ends that statement. The history is read from
  // `history_file` (when it exists) and written back after every statement.
  explicit LineEditor(std::string history_file);
  ~LineEditor() override;
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  Got read_line(bool continuation, std::string& line) override;
  void remember(const std::string& statement) override;

 private:
  struct State;
  State* state_;
};

// $XDG_STATE_HOME/qorvanel/history, else ~/.local/state/qorvanel/history; empty when there is
// no home directory.
std::string console_history_file();

}  // namespace qv
