// A workspace with the simplifier's built-in functions and numeric off, as the shipped autorun
// leaves it, and tables of trees checked through reduce.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "io/channels.h"
#include "model/workspace.h"
#include "simplify/builtins/builtins.h"
#include "simplify/reduce.h"
#include "tree_text.h"

namespace qv::testing_support {

struct Row {
  Expr input;
  Expr expected;
};

class SimplifierTest : public ::testing::Test {
 protected:
  SimplifierTest() {
    register_builtins(ws.names);
    numeric("off");
  }

  // "on", "off", or nullptr for no stored value.
  void numeric(const char* state) {
    if (state == nullptr) {
      ws.store.getvar.remove(make_var("numeric"));
    } else {
      ws.store.set_system_value("numeric", make_var(state));
    }
  }
  // The relation holds (1) or does not (0), as if the user had stored it.
  void assume(const Expr& relation, double truth) { ws.store.set_value(relation, make_int(truth)); }
  // Each input reduces to its expected tree.
  void expect_reduced(const std::vector<Row>& rows) {
    for (const Row& row : rows) {
      EXPECT_TRUE(same_tree(reduce(ws, row.input), row.expected)) << tree_text(row.input);
    }
  }

  StringSink screen;
  Workspace ws{screen};
};

}  // namespace qv::testing_support
