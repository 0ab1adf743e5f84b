// The statement reader: lines, lower case, tokens, grammar, and the syntax-error messages for
// tokens the grammar left over.
#include "parser/read_statement.h"

#include "parser/grammar.h"
#include "parser/tokenizer.h"
#include "runtime/message_numbers.h"

namespace qv {

namespace {

// The message for the tokens from `first` on, which the grammar could not use; empty when the
// settings lack a text it needs.
std::optional<std::string> leftover_message(const Store& store,
                                            const std::vector<std::string>& tokens,
                                            std::size_t first) {
  const std::string& token = tokens[first];
  bool call_follows = first + 1 < tokens.size() && tokens[first + 1] == "(";
  auto join = [&](int number, const std::string& tail) -> std::optional<std::string> {
    auto text = store.message_text(number);
    if (!text) return std::nullopt;
    return *text + tail;
  };
  if (call_follows && in_notice_list(token)) {
    auto before = join(message::kNoticeBefore, token);
    auto after = store.message_text(message::kNoticeAfter);
    if (before && after) return *before + *after;
    // Settings without the notice texts still get a message for the call that cannot stand
    // here, rather than losing the statement.
  }
  if (call_follows) return join(message::kUnexpectedCall, token);
  if (token == "(") return join(message::kUnexpectedOpen, "");
  if (token == ")") return join(message::kUnexpectedClose, "");
  if (token == "[") return join(message::kUnexpectedListOpen, "");
  if (token == "]") return join(message::kUnexpectedListClose, "");
  return join(message::kUnexpectedToken, token);
}

std::string up_to_nul(const std::string& line) { return line.substr(0, line.find('\0')); }

}  // namespace

bool read_statement_text(LineSource& input, std::string& text) {
  std::string line;
  if (!input.read_line(line)) return false;
  text = up_to_nul(line);
  // Only a comma as the very last character continues the statement, not ", ".
  while (!text.empty() && text.back() == ',' && input.read_line(line)) text += up_to_nul(line);
  return true;
}

std::optional<Expr> parse_statement(Workspace& ws, const std::vector<std::string>& tokens) {
  bool syntax_error = false;
  return parse_statement(ws, tokens, syntax_error);
}

std::optional<Expr> parse_statement(Workspace& ws, const std::vector<std::string>& tokens,
                                    bool& syntax_error) {
  syntax_error = false;
  if (tokens.empty()) return std::nullopt;
  ParseResult parsed = parse_sequence(ws, tokens);
  if (parsed.used == tokens.size()) return parsed.tree;
  auto message = leftover_message(ws.store, tokens, parsed.used);
  if (!message) return std::nullopt;
  syntax_error = true;
  return make_string(std::move(*message));
}

std::optional<Expr> read_statement(Workspace& ws, LineSource& input) {
  bool syntax_error = false;
  return read_statement(ws, input, syntax_error);
}

std::optional<Expr> read_statement(Workspace& ws, LineSource& input, bool& syntax_error) {
  syntax_error = false;
  std::string text;
  if (!read_statement_text(input, text)) return make_var("");
  if (ws.store.switch_is("lowercase", "on")) text = apply_lowercase(text);
  return parse_statement(ws, tokenize(text), syntax_error);
}

}  // namespace qv
