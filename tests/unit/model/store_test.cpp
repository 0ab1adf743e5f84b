/*
 * Tests the store's variable table `getvar` and the settings kept beside it. `set_value` replaces
 * a key by dropping the old entry and appending a new one. Lookups compare keys as whole trees,
 * and the first matching entry wins. Function entries are found by name apart from plain variables
 * of the same name. Most cases use a bare `Store`; one goes through a `Workspace` so that a
 * registered message 44 is written to the screen sink. The last case shows what `clear_for_run`
 * drops and what it keeps.
 */
#include "model/store.h"

#include <gtest/gtest.h>

#include "model/workspace.h"

namespace qv {
namespace {

TEST(Store, SetValueKeepsOneEntryAtTheEnd) {
  Store s;
  s.set_value(make_var("x"), make_int(1));
  s.set_value(make_var("y"), make_int(5));
  // Setting x again moves it behind y, so the entries read y then x: the old entry is removed and
  // the new one appended, not updated in place.
  s.set_value(make_var("x"), make_int(2));
  auto entries = s.getvar.entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[1]->key.is_var("x"));
  EXPECT_TRUE(entries[1]->value.is_int(2));
}

TEST(Store, AssigningAVariableToItselfKeepsTheOldValue) {
  Store s;
  s.set_value(make_var("x"), make_int(1));
  // Assigning x to itself returns `SetOutcome::unchanged`, and the stored value stays 1 instead of
  // becoming the expression x.
  EXPECT_EQ(s.set_value(make_var("x"), make_var("x")), SetOutcome::unchanged);
  EXPECT_TRUE(s.lookup_value(make_var("x")).is_int(1));
}

TEST(Store, NumberKeyIsRefusedWithMessage44) {
  StringSink screen;
  Workspace ws(screen);
  ws.store.add_message(44, "no assignment to a number");
  // With message 44 registered, the workspace writes its text to the screen and `getvar` stays
  // empty; the next test shows a bare `Store` without that message storing the number key.
  ws.set_value(make_int(3), make_int(4));
  EXPECT_EQ(screen.text(), "no assignment to a number");
  EXPECT_TRUE(ws.store.getvar.empty());
}

TEST(Store, NumberKeyIsStoredWithoutMessage44) {
  Store s;
  EXPECT_EQ(s.set_value(make_int(3), make_int(4)), SetOutcome::stored);
  EXPECT_TRUE(s.lookup_value(make_int(3)).is_int(4));
}

TEST(Store, KeysAreStructural) {
  Store s;
  Expr ab = make_plus(make_var("a"), make_var("b"));
  s.set_value(ab, make_int(7));
  EXPECT_TRUE(s.lookup_value(make_plus(make_var("a"), make_var("b"))).is_int(7));
  // Keys match only with the same operand order, so b + a misses the entry stored under a + b.
  EXPECT_FALSE(s.lookup_value(make_plus(make_var("b"), make_var("a"))));
}

TEST(Store, FirstOfDuplicateEntriesWins) {
  Store s;
  s.getvar.push_back(make_var("x"), make_int(1));
  s.getvar.push_back(make_var("x"), make_int(2));
  // `push_front` puts the value 0 ahead of the two appended entries, and the lookup returns the
  // first match; the following `remove` must delete all three, since the table ends empty.
  s.getvar.push_front(make_var("x"), make_int(0));
  EXPECT_TRUE(s.lookup_value(make_var("x")).is_int(0));
  s.getvar.remove(make_var("x"));
  EXPECT_TRUE(s.getvar.empty());
}

TEST(Store, FunctionEntriesInOrderAndRemoval) {
  Store s;
  s.set_value(make_f("f", make_pattern("x")), make_int(1));
  // Plain var f and the calls f(...) are kept apart: `function_entries` returns only the two
  // f(...) entries in insertion order, and `remove_function` leaves var f and g(0), so two entries
  // remain.
  s.set_value(make_var("f"), make_int(9));
  s.set_value(make_f("f", make_int(0)), make_int(2));
  s.set_value(make_f("g", make_int(0)), make_int(3));
  auto fs = s.getvar.function_entries("f");
  ASSERT_EQ(fs.size(), 2u);
  EXPECT_TRUE(fs[0]->value.is_int(1));
  EXPECT_TRUE(fs[1]->value.is_int(2));
  s.getvar.remove_function("f");
  EXPECT_EQ(s.getvar.size(), 2u);
  EXPECT_TRUE(s.lookup_value(make_var("f")).is_int(9));
}

TEST(Store, ListValueAndSwitches) {
  Store s;
  s.set_value(make_var("l"), make_blan(make_int(1)));
  EXPECT_TRUE(s.list_value("l").is(ExprKind::blan));
  EXPECT_FALSE(s.list_value("m"));
  // With no system value set, `switch_is` is false for both "on" and "off".
  EXPECT_FALSE(s.switch_is("numeric", "on"));
  EXPECT_FALSE(s.switch_is("numeric", "off"));
  s.set_system_value("numeric", make_var("on"));
  EXPECT_TRUE(s.switch_is("numeric", "on"));
}

TEST(Store, ClearForRunKeepsSettings) {
  Store s;
  s.add_message(21, "bad");
  s.add_constant("pi", 3.14);
  s.set_value(make_var("output"), make_var("off"));
  s.mark_looked_for("sin");
  s.getdata.push_front(make_var("a"), make_int(1));
  // Clearing drops the output setting, the looked-for marks and `getdata`, while message texts and
  // constants survive.
  s.clear_for_run();
  EXPECT_FALSE(s.system_value("output"));
  EXPECT_FALSE(s.looked_for("sin"));
  EXPECT_TRUE(s.getdata.empty());
  EXPECT_EQ(s.message_text(21), "bad");
  EXPECT_EQ(s.constant_value("pi"), 3.14);
}

}  // namespace
}  // namespace qv
