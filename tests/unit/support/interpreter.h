// A workspace set up as the golden runs set up theirs, and the helpers that read, run and write
// statements as the runner does: the one fixture of the tests that are statements and results.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>
#include <string>

#include "io/channels.h"
#include "io/keyboard.h"
#include "model/expr.h"
#include "support/language_workspace.h"

namespace qv::test {

// A keyboard that hands out queued keys and lines, then nothing.
class ScriptedKeyboard : public Keyboard {
 public:
  std::deque<std::string> keys;
  std::deque<std::string> lines;
  bool read_char(std::string& key) override { return take(keys, key); }
  bool read_line(std::string& line) override { return take(lines, line); }

 private:
  static bool take(std::deque<std::string>& queue, std::string& out);
};

class Interpreter {
 public:
  // The golden tests' settings file (tests/golden/Qorvanel.ini), numeric off, output math:
  // results read as the golden runs write them.
  Interpreter();
  // No settings file: only the separator "," and numeric off; results in the plain notation.
  struct Minimal {};
  explicit Interpreter(Minimal);
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  // Starts again from an empty store whose library directory (text 84) is `directory`; library
  // files load from it on demand.
  void use_library_directory(const std::string& directory);
  // The same with the library of the source tree, lib/.
  void use_shipped_library();

  // The statement as the reader builds it; a failure when the text is no statement.
  Expr parse(const std::string& text);
  // `e` in the current notation, written alone.
  std::string written(const Expr& e);
  // Runs a statement as the runner does: its result reduced, or empty when the statement fails.
  Expr result_of(const std::string& text);
  // The same result written, or "<fails>".
  std::string run(const std::string& text);

  struct Row {
    const char* statement;
    const char* result;
  };
  // Runs the statements in turn; each must give its result.
  void run_rows(std::initializer_list<Row> rows);

  // Runs the text as the runner runs a statement file and gives what it wrote to the screen,
  // the "IN:  "/"OUT: " lines and all.
  std::string run_file_text(const std::string& text);

  // The stored value of a name, written; "<none>" when it has none.
  std::string value_of(const std::string& name);

  StringSink screen;
  ScriptedKeyboard keyboard;
  LanguageWorkspace ws{screen};

 private:
  void apply_settings();
  bool golden_ = true;
};

// The fixture of tests made of statements, with the golden settings.
class InterpreterTest : public ::testing::Test, public Interpreter {
 protected:
  InterpreterTest() = default;
  explicit InterpreterTest(Minimal minimal) : Interpreter(minimal) {}
};

// The same without a settings file: results in the plain notation.
class MinimalInterpreterTest : public InterpreterTest {
 protected:
  MinimalInterpreterTest() : InterpreterTest(Minimal{}) {}
};

}  // namespace qv::test
