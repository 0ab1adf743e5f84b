#include "support/interpreter.h"

#include "eval/run_statement.h"
#include "eval/statement_runner.h"
#include "shell/settings.h"
#include "simplify/reduce.h"
#include "support/statement_text.h"

namespace qv::test {

bool ScriptedKeyboard::take(std::deque<std::string>& queue, std::string& out) {
  if (queue.empty()) return false;
  out = queue.front();
  queue.pop_front();
  return true;
}

// The golden settings name lib/ relative to the current folder; a test that wants the library
// says so (use_shipped_library), so that no test depends on the folder it is started from.
Interpreter::Interpreter() {
  use_library_directory(std::string(QV_SOURCE_DIR) + "/tests/unit/support/");
}

Interpreter::Interpreter(Minimal) : golden_(false) { apply_settings(); }

void Interpreter::apply_settings() {
  if (golden_) {
    auto error = loadsettings(ws.store, std::string(QV_SOURCE_DIR) + "/tests/golden/Qorvanel.ini");
    EXPECT_FALSE(error.has_value()) << error->describe();
  } else {
    ws.store.comma2.push_back(",");
  }
  ws.store.set_system_value("numeric", make_var("off"));
  if (golden_) ws.store.set_system_value("output", make_var("math"));
}

void Interpreter::use_library_directory(const std::string& directory) {
  // The first text for a number wins, so text 84 given first overrides the settings'.
  ws.store = Store();
  ws.store.add_message(84, directory);
  apply_settings();
}

void Interpreter::use_shipped_library() {
  use_library_directory(std::string(QV_SOURCE_DIR) + "/lib/");
}

Expr Interpreter::parse(const std::string& text) { return test::parse(ws, text); }

std::string Interpreter::written(const Expr& e) { return test::written(ws, e); }

Expr Interpreter::result_of(const std::string& text) {
  Expr statement = parse(text);
  if (!statement) return Expr();
  Expr result = run_statement(ws, statement);
  return result ? reduce(ws, result) : Expr();
}

std::string Interpreter::run(const std::string& text) {
  Expr result = result_of(text);
  return result ? written(result) : "<fails>";
}

void Interpreter::run_rows(std::initializer_list<Row> rows) {
  for (const Row& r : rows) EXPECT_EQ(run(r.statement), r.result) << r.statement;
}

std::string Interpreter::run_file_text(const std::string& text) {
  screen.clear_text();
  StringLineSource input(text);
  run_statements(ws, input);
  return screen.text();
}

std::string Interpreter::value_of(const std::string& name) {
  Expr v = ws.store.lookup_value(make_var(name));
  return v ? written(v) : "<none>";
}

}  // namespace qv::test
