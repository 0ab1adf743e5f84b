// Statement text read into trees and trees written back, on any workspace: for the tests of the
// layers below the language, which have no interpreter.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "io/channels.h"
#include "model/workspace.h"
#include "parser/read_statement.h"
#include "parser/tokenizer.h"
#include "writer/notation_writer.h"

namespace qv::test {

// The statement as the reader builds it, nothing simplified; a failure when the text is none.
inline Expr parse(Workspace& ws, const std::string& text) {
  auto tree = parse_statement(ws, tokenize(text));
  EXPECT_TRUE(tree.has_value()) << text;
  return tree ? *tree : Expr();
}

// `e` in the workspace's current notation, written alone.
inline std::string written(Workspace& ws, const Expr& e) {
  StringSink sink;
  OutputSink& previous = ws.out();
  ws.set_output(sink);
  write_expr(ws, e);
  ws.set_output(previous);
  return sink.text();
}

// The fixture of tests below the language that read their trees from statement text: a bare
// workspace whose one setting is the separator ",".
class StatementTextTest : public ::testing::Test {
 protected:
  StatementTextTest() { ws.store.comma2.push_back(","); }

  Expr parse(const std::string& text) { return test::parse(ws, text); }

  StringSink screen;
  Workspace ws{screen};
};

}  // namespace qv::test
