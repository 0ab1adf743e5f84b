// The command line: qorvanel [options] [FILE...].
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv {

// Where statements come from, in the order the command line gives them.
struct StatementSource {
  enum class Kind {
    file,            // a statement file
    standard_input,  // "-"
    text,            // the statement of -e
  };
  Kind kind = Kind::file;
  std::string value;  // the file name or the statement
};

struct CommandLine {
  std::vector<StatementSource> sources;
  // -o: the results file, "-" for standard output; when not given, standard output if a
  // statement comes from standard input or -e, else the file "output".
  std::optional<std::string> results;
  bool skip_autorun = false;  // -q
  bool console = false;       // -i
};

// What the program does instead of running: shows a text (help, version, a usage error) and
// ends with a status.
struct CommandLineExit {
  int status = 0;
  std::string out;  // for standard output
  std::string err;  // for standard error
};

// The exit statuses: every statement ran (0), the program could not run (settings, files), a
// usage error, a statement gave a syntax error or a run-time fault (the run went on to the end).
inline constexpr int kExitCannotRun = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitStatementProblems = 3;

// Reads the arguments (argv[0] is the program's name).
std::variant<CommandLine, CommandLineExit> parse_command_line(int argc, const char* const* argv);

}  // namespace qv
