// Short tree builders and a workspace whose screen is captured, for the writer tests.
#pragma once

#include <string>

#include "io/channels.h"
#include "model/expr.h"
#include "model/workspace.h"

namespace qv::writer_test {

inline Expr v(const char* name) { return make_var(name); }
inline Expr n(double value) { return make_int(value); }

// A workspace writing to an in-memory screen with `output` set to var(mode), or unset when
// mode is null.
struct Screen {
  explicit Screen(const char* mode) {
    if (mode) ws.store.set_system_value("output", make_var(mode));
  }
  StringSink sink;
  Workspace ws{sink};
};

}  // namespace qv::writer_test
