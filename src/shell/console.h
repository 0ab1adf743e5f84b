// The line console: type a statement, read its result.
#pragma once

#include <string>

#include "io/channels.h"
#include "model/workspace.h"
#include "shell/command_line.h"

namespace qv {

// Where the console's lines come from: the terminal with line editing, or a stream.
class ConsoleReader {
 public:
  enum class Got {
    line,         // a line, in code page 437
    end,          // no more input (Ctrl-D)
    interrupted,  // Ctrl-C: the statement being typed is dropped
  };
  virtual ~ConsoleReader() = default;
  // Reads one line; `continuation` tells that it continues a statement.
  virtual Got read_line(bool continuation, std::string& line) = 0;
  // A whole statement for the history, when the reader keeps one.
  virtual void remember(const std::string& /*statement*/) {}
};

// Lines of a C stream (standard input that is not a terminal), without a prompt.
class StreamReader : public ConsoleReader {
 public:
  StreamReader(std::FILE* stream, TextEncoding encoding)
      : lines_(FileLineSource::borrow(stream, encoding)) {}
  Got read_line(bool continuation, std::string& line) override;

 private:
  std::unique_ptr<FileLineSource> lines_;
};

// Runs the console on a workspace whose settings are loaded and whose screen is standard
// output: the autorun file first without its echo (unless the command line says -q), then the
// command line's statements, then each statement read, its result written on a line of its
// own, until the input ends. Returns the exit status (3 when a statement gave a syntax error
// or a run-time fault).
int console_mode(Workspace& ws, const CommandLine& line, ConsoleReader& reader);

}  // namespace qv
