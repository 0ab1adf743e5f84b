// Reading one statement: continuation lines, lower-case conversion, tokens, grammar.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/channels.h"
#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// Reads one line and joins the following lines while the text ends with a comma. False at end
// of input (no line could be read).
bool read_statement_text(LineSource& input, std::string& text);

// Parses a token list as a whole statement, with the leftover-token check. Empty optional when
// the statement has no tokens or the message for its syntax error is missing; otherwise the
// tree, or a string node holding the syntax-error message. Notices go to ws.out() when
// ws.notices_enabled.
std::optional<Expr> parse_statement(Workspace& ws, const std::vector<std::string>& tokens);
// As above; `syntax_error` tells whether the tree is the message of a syntax error.
std::optional<Expr> parse_statement(Workspace& ws, const std::vector<std::string>& tokens,
                                    bool& syntax_error);

// The whole reader: var "" at end of input; the statement's tree (or its error message);
// empty optional when the statement fails to read (empty line, comment line, missing message).
std::optional<Expr> read_statement(Workspace& ws, LineSource& input);
// As above; `syntax_error` tells whether the tree is the message of a syntax error.
std::optional<Expr> read_statement(Workspace& ws, LineSource& input, bool& syntax_error);

}  // namespace qv
