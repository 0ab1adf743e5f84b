// The expression grammar over a token list.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

struct ParseResult {
  Expr tree;             // empty when nothing could be parsed
  std::size_t used = 0;  // tokens the tree was read from; the rest are left over
};

// The whole grammar from the first token on. Notices of the notice list are written to
// ws.out() while parsing when ws.notices_enabled.
ParseResult parse_sequence(Workspace& ws, const std::vector<std::string>& tokens);

// True for the functions whose calls are announced by a notice (the name as written).
bool in_notice_list(const std::string& name);

}  // namespace qv
