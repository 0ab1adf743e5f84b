// Library files: statement files whose assignments are stored as definitions, nothing run.
#pragma once

#include <string>

#include "model/expr.h"
#include "model/workspace.h"

namespace qv {

// Stores the definitions of the file named `name` in the library directory (text 84, put in
// front of the name as it stands). False, with nothing stored, when text 84 is missing or the
// file cannot be opened. Statements that are no assignments, syntax errors included, are
// skipped.
bool load_library_file(Workspace& ws, const std::string& name);

// Makes ws.load_library load the file N.LI for a function name N.
void install_library_loader(Workspace& ws);

// What one statement of a library file stores: f(A) := B stores B under f(reduce(A)), K := B
// stores B under K, both as written; anything else stores nothing.
void store_library_statement(Workspace& ws, const Expr& statement);

}  // namespace qv
