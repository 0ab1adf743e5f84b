/*
 * Turns the arguments into either a CommandLine to run or a CommandLineExit that carries the text
 * and status to end with. CLI11 first reads -e statements and FILE names into separate local
 * vectors. The parse order then merges them back into one list of statement sources. Help,
 * --version and parse errors end the parse early. Once the sources are built, two combinations of
 * options are refused as usage errors.
 */
#include "shell/command_line.h"

#include <CLI/CLI.hpp>

namespace qv {

namespace {

constexpr const char* kDescription =
    "Qorvanel, a computer-algebra system.\n"
    "Without arguments, on a terminal, it opens its full screen: write statements in the Input\n"
    "window, choose Run, read the results in the Output window. Given statements (FILE, - or\n"
    "-e), it runs them in batch mode: the autorun file first, then each statement, written\n"
    "after \"IN:  \" and its result after \"OUT: \".";

constexpr const char* kFooter =
    "Results go to the file \"output\" in the current folder when only files are given, and to\n"
    "standard output when a statement comes from - or -e; -o chooses. Syntax errors and\n"
    "run-time faults are also reported on standard error as FILE:LINE: message.\n"
    "\n"
    "Without a file and with standard input not a terminal, the statements of standard input\n"
    "run as in the console (-i), each result on a line of its own.\n"
    "\n"
    "Settings: Qorvanel.ini in the current folder, else in $XDG_CONFIG_HOME/qorvanel/\n"
    "(~/.config/qorvanel/), else the installed defaults (share/qorvanel/ beside the program's\n"
    "folder). The library, help and autorun files it names are relative to it.\n"
    "\n"
    "Exit status: 0 every statement ran; 1 the program could not run (settings, files);\n"
    "2 a usage error; 3 a statement gave a syntax error or a run-time fault (the run still\n"
    "went on to the end).";

// CLI11 puts the description before the usage line; users look for the usage first.
std::string usage_first(const std::string& help) {
  // For a help text "Desc\nUsage: qorvanel [OPTIONS]\nRest", the usage line "Usage: qorvanel
  // [OPTIONS]\n" moves to the front and is followed by an added "\n", then "Desc\n" and "Rest". A
  // text without "Usage:" is returned unchanged.
  std::size_t usage = help.find("Usage:");
  if (usage == std::string::npos) return help;
  std::size_t end = help.find('\n', usage);
  // When the usage line is the last one and has no line end, it runs to the end of the text and
  // the tail after it is empty.
  end = end == std::string::npos ? help.size() : end + 1;
  return help.substr(usage, end - usage) + "\n" + help.substr(0, usage) + help.substr(end);
}

// Nothing goes to standard output. The message goes to standard error with the program's name in
// front and a pointer to --help after it, and the status is kExitUsage.
CommandLineExit usage_error(const std::string& message) {
  return CommandLineExit{kExitUsage, "",
                         "qorvanel: " + message + "\nRun 'qorvanel --help' for the options.\n"};
}

}  // namespace

std::variant<CommandLine, CommandLineExit> parse_command_line(int argc, const char* const* argv) {
  CLI::App app(kDescription, "qorvanel");
  app.footer(kFooter);
  app.get_formatter()->column_width(26);

  CommandLine line;
  std::vector<std::string> statements;
  std::vector<std::string> files;
  std::string results;
  bool version = false;
  // allow_extra_args(false) keeps one -e from taking the words after its own argument, so those
  // words are left for FILE.
  CLI::Option* statement_option =
      app.add_option("-e,--execute", statements, "Run STATEMENT; may be given many times")
          ->option_text("STATEMENT")
          ->allow_extra_args(false);
  CLI::Option* results_option =
      app.add_option("-o,--output", results, "Write the results to FILE; - for standard output")
          ->option_text("FILE");
  app.add_flag("-q,--no-autorun", line.skip_autorun, "Do not run the autorun file first");
  app.add_flag("-i,--interactive", line.console,
               "Line console: type a statement, read its result; Ctrl-D ends it");
  app.add_flag("--version", version, "Show the version and end");
  CLI::Option* file_option =
      app.add_option("FILE", files, "Statement files, run in order; - is standard input")
          ->option_text(" ");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // Help goes to standard output with status 0, and the usage line is moved to the top.
    return CommandLineExit{0, usage_first(app.help()), ""};
  } catch (const CLI::ParseError& error) {
    return usage_error(error.what());
  }
  // --version is checked only after a parse that succeeded, so help and parse errors come before
  // it. Any other arguments are then ignored.
  if (version) return CommandLineExit{0, std::string("qorvanel ") + QV_VERSION + "\n", ""};

  // -e and the files keep the order they were given in.
  std::size_t next_statement = 0;
  // These two indexes point at the next unused entry of `statements` and `files`. They advance
  // each time the parse order names -e or FILE.
  std::size_t next_file = 0;
  auto add_file = [&line](const std::string& name) {
    // "-" as a FILE means standard input. Every other name is a statement file.
    auto kind = name == "-" ? StatementSource::Kind::standard_input : StatementSource::Kind::file;
    line.sources.push_back({kind, name});
  };
  // The parser may give an option more or fewer values than it has places in the order (an
  // argument such as "[]" is read as a list), so the counts are not trusted: whatever the order
  // leaves comes after it, none is lost.
  for (const CLI::Option* option : app.parse_order()) {
    // For "-e a f.sm -e b", the parse order is -e, FILE, -e, so the sources become text "a", file
    // "f.sm", text "b".
    if (option == statement_option && next_statement < statements.size()) {
      line.sources.push_back({StatementSource::Kind::text, statements[next_statement++]});
    } else if (option == file_option && next_file < files.size()) {
      add_file(files[next_file++]);
    }
  }
  // Leftover statements are appended before leftover files. This loop and the next one take over
  // where the parse order stopped.
  for (; next_statement < statements.size(); ++next_statement) {
    line.sources.push_back({StatementSource::Kind::text, statements[next_statement]});
  }
  for (; next_file < files.size(); ++next_file) add_file(files[next_file]);
  // count() tells whether -o was given at all, so even an empty FILE argument sets `results`.
  if (results_option->count() > 0) line.results = results;

  bool reads_standard_input = false;
  for (const StatementSource& source : line.sources) {
    if (source.kind == StatementSource::Kind::standard_input) reads_standard_input = true;
  }
  // The console reads its lines from the terminal, so a "-" source would compete with it for the
  // same input.
  if (line.console && reads_standard_input) {
    return usage_error("-i reads statements from the terminal; it cannot also read them from -");
  }
  // -o only names where statement results go, so it is refused with -i, or when no FILE, - or -e
  // is given, as in "qorvanel -o x".
  if (line.results && (line.console || line.sources.empty())) {
    return usage_error("-o is for the results of statements given as FILE, - or -e");
  }
  return line;
}

}  // namespace qv
