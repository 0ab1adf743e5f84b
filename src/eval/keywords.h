// The keyword statements that evaluate recognises before anything else, by shape and before
// any stored value: a user variable named like a keyword does not change what it does.
#pragma once

#include <optional>

#include "model/expr.h"
#include "model/name_registry.h"
#include "model/workspace.h"

namespace qv {

// Nothing when the node is no keyword statement, or its action could not be completed: the
// node is then evaluated generically. An empty Expr when the statement fails (an undecided
// "if"): evaluate then fails too.
using KeywordOutcome = std::optional<Expr>;

// Registers clear, if, num, block, do, repeat, readfile, readchar and readline.
void register_keywords(NameRegistry& names);

// The outcome of `e` as a keyword statement registered under its name.
KeywordOutcome evaluate_keyword(Workspace& ws, const Expr& e);

}  // namespace qv
