#include "eval/statement_runner.h"

#include <string>

#include "eval/evaluate.h"
#include "eval/run_statement.h"
#include "parser/read_statement.h"
#include "runtime/faults.h"
#include "runtime/interpreter_thread.h"
#include "simplify/reduce.h"
#include "writer/notation_writer.h"
#include "writer/result_writer.h"

namespace qv {

namespace {

// Node memory or stack a statement used and gave back, beyond which the memory is returned to
// the system (returning it costs a walk of the allocator's free lists).
constexpr std::size_t kLeftResident = std::size_t{32} << 20;
constexpr unsigned kTrimEvery = 1024;

bool output_off(const Workspace& ws) { return ws.store.switch_is("output", "off"); }

// Labels always start a line, even after a result the writer could not finish.
void start_line(Workspace& ws) {
  if (ws.out().column() != 0) ws.write("\n");
}

std::string fault_text(const Workspace& ws, const RuntimeFault& fault) {
  auto text = ws.store.message_text(fault.number());
  return text ? *text : "run-time fault " + std::to_string(fault.number());
}

void report_fault(Workspace& ws, const std::string& text, const RunStyle& style) {
  start_line(ws);
  if (!output_off(ws) && style.echo) ws.write("OUT: ");
  ws.write(text);
  ws.write("\n");
}

// A message as one line of a report: without the line end some texts carry.
std::string as_one_line(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Reads, echoes, runs, simplifies, records and writes one statement. False when no statement
// could be read (an empty or comment line): the runner then reads on without testing for the
// end, so a file ending in such a line ends with the empty statement's pair.
bool run_one(Workspace& ws, LineSource& input, const RunStyle& style, int line) {
  bool syntax_error = false;
  std::optional<Expr> statement = read_statement(ws, input, syntax_error);
  if (!statement) return false;
  if (syntax_error && style.problem) style.problem(line, as_one_line(statement->name()));
  if (!output_off(ws) && style.echo) {
    start_line(ws);
    ws.write("IN:  ");
    write_result(ws, *statement);
  }
  Expr result = run_statement(ws, *statement);
  if (!result) return true;
  result = reduce(ws, result);
  ws.store.set_system_value("last", result);
  if (!output_off(ws)) {
    start_line(ws);
    if (style.echo) ws.write("OUT: ");
    write_result(ws, result);
  }
  return true;
}

}  // namespace

void run_statements(Workspace& ws, LineSource& input, const RunStyle& style) {
  bool saved_notices = ws.notices_enabled;
  ws.notices_enabled = true;
  // Made before any statement runs: after fault 1002 no new node may be needed to recover.
  const Expr final_stage = make_integ(3);
  unsigned statements_run = 0;
  for (;;) {
    bool ran = true;
    // The statement starts on the line after the last one read.
    int line = input.line_number() + 1;
    reset_node_bytes_peak();
    reset_deepest_stack();
    try {
      ran = run_one(ws, input, style, line);
      // A statement that needed much memory or a deep stack for a while leaves it resident,
      // and so do many statements between them, freeing memory in scattered pieces.
      if (node_bytes_peak() - node_bytes_in_use() > kLeftResident ||
          deepest_stack_bytes() > kLeftResident || ++statements_run % kTrimEvery == 0) {
        release_unused_memory();
      }
    } catch (const RuntimeFault& fault) {
      clear_user_break();
      // A fault may end a pass before it put the stage marker back.
      ws.store.set_system_value("#s", final_stage);
      std::string text = fault_text(ws, fault);
      report_fault(ws, text, style);
      if (style.problem) style.problem(line, as_one_line(text));
      release_unused_memory();
    }
    ws.out().flush();
    if (ran && input.at_end()) break;
  }
  ws.notices_enabled = saved_notices;
}

bool runfile(Workspace& ws, const std::string& path, std::string& reason, const RunStyle& style) {
  auto input = FileLineSource::open(path, reason, ws.store.preferences.encoding);
  if (!input) return false;
  run_statements(ws, *input, style);
  return true;
}

}  // namespace qv
