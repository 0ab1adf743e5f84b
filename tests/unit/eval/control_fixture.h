// A workspace with the golden tests' settings, a keyboard fed from a string and helpers that run
// statements as the runner does.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "eval/evaluate.h"
#include "eval/library_loader.h"
#include "eval/run_statement.h"
#include "io/channels.h"
#include "io/keyboard.h"
#include "model/workspace.h"
#include "parser/read_statement.h"
#include "parser/tokenizer.h"
#include "shell/settings.h"
#include "simplify/reduce.h"
#include "support/language_workspace.h"
#include "writer/notation_writer.h"

namespace qv {

class ScriptedKeyboard : public Keyboard {
 public:
  std::deque<std::string> keys;
  std::deque<std::string> lines;
  bool read_char(std::string& key) override { return take(keys, key); }
  bool read_line(std::string& line) override { return take(lines, line); }

 private:
  static bool take(std::deque<std::string>& queue, std::string& out) {
    if (queue.empty()) return false;
    out = queue.front();
    queue.pop_front();
    return true;
  }
};

class ControlFixture : public ::testing::Test {
 protected:
  ControlFixture() : ws(screen) { load_golden_settings(); }

  // Starts again from an empty store whose library directory (text 84) is `directory`, and
  // loads library files from it on demand.
  void use_library_directory(const std::string& directory) {
    // The first text for a number wins, so text 84 given first overrides the settings'.
    ws.store = Store();
    ws.store.add_message(84, directory);
    load_golden_settings();
    install_library_loader(ws);
  }

  Expr parse(const std::string& text) {
    auto tree = parse_statement(ws, tokenize(text));
    EXPECT_TRUE(tree.has_value()) << text;
    return tree ? *tree : Expr();
  }

  std::string written(const Expr& e) {
    StringSink sink;
    OutputSink& previous = ws.out();
    ws.set_output(sink);
    write_expr(ws, e);
    ws.set_output(previous);
    return sink.text();
  }

  // Runs a statement as the runner does and gives its result in math notation, or "<fails>".
  std::string run(const std::string& text) {
    Expr result = run_statement(ws, parse(text));
    if (!result) return "<fails>";
    return written(reduce(ws, result));
  }

  // The stored value of a name, written; "<none>" when it has none.
  std::string value_of(const std::string& name) {
    Expr v = ws.store.lookup_value(make_var(name));
    return v ? written(v) : "<none>";
  }

  struct Row {
    const char* statement;
    const char* result;
  };
  void run_rows(std::initializer_list<Row> rows) {
    for (const Row& r : rows) EXPECT_EQ(run(r.statement), r.result) << r.statement;
  }

  // How many store entries are keyed by a fresh local name, or an indexed one.
  int fresh_entries() {
    int count = 0;
    for (const auto* entry : ws.store.getvar.entries()) {
      const Expr& key = entry->key;
      bool named = key.is(ExprKind::var) || key.is(ExprKind::index);
      // Fresh names are "#" and a number; "#s" and "#list" are system variables.
      const std::string& n = named ? key.name() : std::string();
      if (n.size() > 1 && n[0] == '#' && n[1] >= '0' && n[1] <= '9') ++count;
    }
    return count;
  }

  StringSink screen;
  ScriptedKeyboard keyboard;
  LanguageWorkspace ws;

 private:
  void load_golden_settings() {
    auto error = loadsettings(ws.store, std::string(QV_SOURCE_DIR) + "/tests/golden/Qorvanel.ini");
    EXPECT_FALSE(error.has_value());
    ws.store.set_system_value("numeric", make_var("off"));
    ws.store.set_system_value("output", make_var("math"));
  }
};

}  // namespace qv
