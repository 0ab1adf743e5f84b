// The statements that read: readchar and readline from the keyboard, readfile from a file of
// definitions.
#include "eval/control_input.h"

#include <sys/stat.h>

#include <string>

#include "eval/library_loader.h"
#include "io/channels.h"

namespace qv {

namespace {

bool file_exists(const std::string& path) {
  struct stat info {};
  return stat(resolve_path(path).c_str(), &info) == 0;
}

}  // namespace

// The text read is the name of a variable, not parsed: a line 1+2 stays those three characters.
KeywordOutcome readchar_statement(Workspace& ws) {
  std::string key;
  if (!ws.keyboard || !ws.keyboard->read_char(key)) return KeywordOutcome{};
  return KeywordOutcome(make_var(key));
}

KeywordOutcome readline_statement(Workspace& ws) {
  std::string line;
  if (!ws.keyboard || !ws.keyboard->read_line(line)) return KeywordOutcome{};
  return KeywordOutcome(make_var(line));
}

// The file must exist as named (from the current directory); what is loaded is the library
// directory's file of that name.
KeywordOutcome readfile_statement(Workspace& ws, const Expr& arg) {
  if (!arg.is(ExprKind::string)) return KeywordOutcome{};
  if (!file_exists(arg.name()) || !load_library_file(ws, arg.name())) return KeywordOutcome{};
  return KeywordOutcome(make_var("done"));
}

}  // namespace qv
