/*
 * Tests parse_command_line on argument lists given without a program name. A parse ends either in
 * a CommandLine, whose statement sources must keep the order they were given in, or in a
 * CommandLineExit, which carries an exit status and the texts meant for standard output and
 * standard error. sources_of flattens the sources into one string, so each case can state its
 * expected order as short text.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using Kind = StatementSource::Kind;

// The vector is taken by value, so putting the program name in front changes only this copy and
// never the case's table. data() then serves as argv and stays valid for the whole call.
std::variant<CommandLine, CommandLineExit> parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "qorvanel");
  return parse_command_line(static_cast<int>(arguments.size()), arguments.data());
}

// The sources as one text: f:NAME for a file, - for standard input, e:TEXT for -e.
std::string sources_of(const CommandLine& line) {
  std::string text;
  for (const StatementSource& source : line.sources) {
    // A space goes only between entries, so a line with no sources gives "", as the first case
    // expects.
    if (!text.empty()) text += ' ';
    switch (source.kind) {
      case Kind::file: text += "f:" + source.value; break;
      case Kind::standard_input: text += "-"; break;
      case Kind::text: text += "e:" + source.value; break;
    }
  }
  return text;
}

// One command line that should parse: the flattened sources it must give, the -o value, and the
// two flags.
struct RunCase {
  std::vector<const char*> arguments;
  const char* sources;
  const char* results;  // -o, or "" when not given
  bool skip_autorun;
  bool console;
};

TEST(CommandLine, StatementsKeepTheirOrder) {
  const RunCase cases[] = {
      {{}, "", "", false, false},
      {{"a.sm"}, "f:a.sm", "", false, false},
      {{"a.sm", "b.sm"}, "f:a.sm f:b.sm", "", false, false},
      {{"-"}, "-", "", false, false},
      {{"-e", "x := 1", "a.sm", "-e", "x"}, "e:x := 1 f:a.sm e:x", "", false, false},
      {{"--execute=-1", "-e", "-"}, "e:-1 e:-", "", false, false},
      {{"-o", "-", "a.sm"}, "f:a.sm", "-", false, false},
      {{"a.sm", "--output", "r.txt"}, "f:a.sm", "r.txt", false, false},
      {{"-q", "a.sm"}, "f:a.sm", "", true, false},
      {{"-qi"}, "", "", true, true},
      {{"-i", "defs.sm", "-e", "f(2)"}, "f:defs.sm e:f(2)", "", false, true},
      {{"--", "-odd.sm"}, "f:-odd.sm", "", false, false},
      // the option parser reads "[]" as an empty list: fewer values than places in the order
      {{"[a.sm", "[]", "-e", "x"}, "f:[a.sm e:x", "", false, false},
  };
  // ASSERT_NE ends the test at the first case that exits instead of parsing, and prints that
  // exit's error text.
  for (const RunCase& c : cases) {
    auto parsed = parse(c.arguments);
    const auto* line = std::get_if<CommandLine>(&parsed);
    ASSERT_NE(line, nullptr) << c.sources << ": " << std::get<CommandLineExit>(parsed).err;
    EXPECT_EQ(sources_of(*line), c.sources);
    // results is optional; an absent value compares as "", so "" in a case means -o was not given.
    EXPECT_EQ(line->results.value_or(""), c.results) << c.sources;
    EXPECT_EQ(line->skip_autorun, c.skip_autorun) << c.sources;
    EXPECT_EQ(line->console, c.console) << c.sources;
  }
}

// out and err are only searched for, not compared whole; "" is found at position 0 of any string,
// so "" accepts any text.
struct ExitCase {
  std::vector<const char*> arguments;
  int status;
  const char* out;  // a text that stands in standard output
  const char* err;  // a text that stands in standard error
};

TEST(CommandLine, HelpVersionAndUsageErrorsEndTheProgram) {
  const ExitCase cases[] = {
      {{"--help"}, 0, "Usage: qorvanel [OPTIONS] [FILE...]", ""},
      {{"-h"}, 0, "-e,--execute STATEMENT", ""},
      {{"--help"}, 0, "Exit status:", ""},
      {{"--version"}, 0, "qorvanel ", ""},
      {{"-v"}, 2, "", "-v"},
      {{"--frobnicate"}, 2, "", "--help"},
      {{"-e"}, 2, "", "qorvanel: "},
      {{"a.sm", "-o"}, 2, "", "--output"},
      {{"-o", "r.txt"}, 2, "", "-o is for the results"},
      {{"-i", "-o", "r.txt"}, 2, "", "-o is for the results"},
      {{"-i", "-"}, 2, "", "-i reads statements from the terminal"},
  };
  for (const ExitCase& c : cases) {
    auto parsed = parse(c.arguments);
    const auto* done = std::get_if<CommandLineExit>(&parsed);
    ASSERT_NE(done, nullptr) << c.arguments.front();
    EXPECT_EQ(done->status, c.status) << c.arguments.front();
    EXPECT_NE(done->out.find(c.out), std::string::npos) << c.arguments.front() << done->out;
    EXPECT_NE(done->err.find(c.err), std::string::npos) << c.arguments.front() << done->err;
    // Pairs the status with standard error: help and version (status 0) write no error text, and
    // every usage error (status 2) writes some.
    EXPECT_EQ(done->status == 0, done->err.empty()) << c.arguments.front();
  }
}

}  // namespace
}  // namespace qv
