/*
 * Tests load_settings against the entry grammar: each entry kind's fields, whitespace, comments,
 * line ends and escapes, the rule that the first entry wins, and errors reported with file name
 * and line. Each test builds a fresh Store and feeds text through load_text under the name
 * test.ini, so error->describe() reads "test.ini:N: reason". The parameterised test instead reads
 * the two real settings files by path with loadsettings. It checks every text, colour and default
 * the program looks up. The last tests push the loader with deep nesting, very long lines and
 * random bytes, and only require an error that names a line of the input.
 */
#include "shell/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace qv {
namespace {

std::optional<SettingsError> load_text(Store& store, std::string text) {
  StringLineSource input(std::move(text));
  return load_settings(store, input, "test.ini");
}

class ShippedSettings : public ::testing::TestWithParam<const char*> {};

// Both the shipped file and the golden tests' copy must let the program run with no setup.
TEST_P(ShippedSettings, HoldEverythingTheProgramLooksUp) {
  Store store;
  // Runs once for each file named in INSTANTIATE_TEST_SUITE_P, with the path taken relative to the
  // source tree.
  auto error = loadsettings(store, std::string(QV_SOURCE_DIR) + "/" + GetParam());
  ASSERT_FALSE(error) << error->describe();

  // Each text here must be present and non-empty. An empty string counts as missing, unlike in the
  // entry tests, where error(+7, "") is a valid entry.
  for (int number : {21, 31, 32, 33, 34, 36, 44, 62, 83, 84, 86, 1002, 1010, 1030, 1031, 1040}) {
    auto text = store.message_text(number);
    ASSERT_TRUE(text) << "text " << number;
    EXPECT_FALSE(text->empty()) << "text " << number;
  }
  // Written with no line end of their own.
  EXPECT_EQ(store.message_text(44)->back(), '\n');
  // The notice of the notice list: both texts or none (the shipped settings have none, the
  // golden settings hold the definition's).
  EXPECT_EQ(store.message_text(23).has_value(), store.message_text(25).has_value());
  // Only the golden copy is required to carry the pair. For the shipped file, the pair check above
  // already allows both to be absent.
  if (std::string(GetParam()) == "tests/golden/Qorvanel.ini") {
    EXPECT_TRUE(store.message_text(25));
  }
  if (store.message_text(25)) {
    EXPECT_EQ(store.message_text(25)->back(), '\n');
  }
  // Text 62 fills the status row, so it must fit 80 columns on one line.
  std::string status = *store.message_text(62);
  EXPECT_LE(status.size(), 80u);
  EXPECT_EQ(status.find('\n'), std::string::npos);
  EXPECT_EQ(*store.message_text(83), "help/");
  EXPECT_EQ(*store.message_text(84), "lib/");
  EXPECT_EQ(*store.message_text(86), "drivers/");

  // These are colours for windows 1 to 4 and 14, the same numbers kSettings gives the interactive
  // tests.
  for (int window : {1, 2, 3, 4, 14}) EXPECT_TRUE(store.window_color(window)) << window;
  ASSERT_FALSE(store.finame.empty());
  EXPECT_EQ(store.finame[0].name, "input.sm");
  EXPECT_EQ(store.finame[0].window, 2);
  ASSERT_FALSE(store.autorun.empty());
  EXPECT_EQ(store.autorun[0], "autorun.sm");
  EXPECT_TRUE(store.is_separator(","));
  // These are compared with ==, so the loaded double must equal the literal exactly and the file
  // must write enough digits for that.
  EXPECT_EQ(store.constant_value("pi"), 3.141592653589793);
  EXPECT_EQ(store.constant_value("e"), 2.718281828459045);
}

INSTANTIATE_TEST_SUITE_P(Settings, ShippedSettings,
                         ::testing::Values("Qorvanel.ini", "tests/golden/Qorvanel.ini"));

// Pairs a settings line with a check to run on the Store that the line loads into.
struct ValidLine {
  const char* line;
  std::function<void(const Store&)> check;
};

TEST(Settings, ValidLinesMakeTheirEntries) {
  const ValidLine cases[] = {
      {"windowcolor(14, 48, 63)",
       [](const Store& s) {
         ASSERT_TRUE(s.window_color(14));
         // The first number is the text attribute and the second is the frame.
         EXPECT_EQ(s.window_color(14)->text, 48);
         EXPECT_EQ(s.window_color(14)->frame, 63);
       }},
      {" \t error ( -21 , \"q\\\"b\\\\s\\nt\\t;\" ) \t",
       [](const Store& s) { EXPECT_EQ(s.message_text(-21), "q\"b\\s\nt\t;"); }},
      {"error(+7, \"\")", [](const Store& s) { EXPECT_EQ(s.message_text(7), ""); }},
      {"error(32767, \"\x82\xE3\")",
       [](const Store& s) { EXPECT_EQ(s.message_text(32767), "\x82\xE3"); }},
      {"constant(\"k\", -2.5e-3)",
       [](const Store& s) { EXPECT_EQ(s.constant_value("k"), -2.5e-3); }},
      {"constant(\"k\", 7)", [](const Store& s) { EXPECT_EQ(s.constant_value("k"), 7.0); }},
      {"finame(\"in.sm\", 3)",
       [](const Store& s) {
         ASSERT_EQ(s.finame.size(), 1u);
         EXPECT_EQ(s.finame[0].name, "in.sm");
         EXPECT_EQ(s.finame[0].window, 3);
       }},
      {"autorun(\"a.sm\") ; run first",
       [](const Store& s) { EXPECT_EQ(s.autorun, std::vector<std::string>{"a.sm"}); }},
      {"fname(\"d\")", [](const Store& s) { EXPECT_TRUE(s.looked_for("d")); }},
      {"fun(\"sin\")", [](const Store& s) { EXPECT_EQ(s.fun, std::vector<std::string>{"sin"}); }},
      {"comma2(\";\")", [](const Store& s) { EXPECT_TRUE(s.is_separator(";")); }},
      {"pdwstate(1, 0, down, 6, 11)",
       [](const Store& s) {
         ASSERT_EQ(s.pdwstate.size(), 1u);
         const MenuStateEntry& m = s.pdwstate[0];
         // The fields keep their written order: two integers, the bare symbol, then two more
         // integers.
         EXPECT_EQ(m.a, 1);
         EXPECT_EQ(m.b, 0);
         EXPECT_EQ(m.symbol, "down");
         EXPECT_EQ(m.c, 6);
         EXPECT_EQ(m.d, 11);
       }},
      {"getvar(var(\"output\"), var(\"math\"))",
       [](const Store& s) { EXPECT_TRUE(s.lookup_value(make_var("output")).is_var("math")); }},
      {"getvar(f(\"g\",pattern(\"x\")), power(var(\"x\"),int(2)))",
       [](const Store& s) {
         // The key is the whole expression, pattern included, so the lookup succeeds only with a
         // structurally equal node.
         Expr value = s.lookup_value(make_f("g", make_pattern("x")));
         EXPECT_TRUE(expr_same(value, make_power(make_var("x"), make_int(2))));
       }},
      {"getdata(opl(var(\"x\"),\">\",int(0)), int(1))",
       [](const Store& s) {
         EXPECT_TRUE(s.getdata.find(make_opl(make_var("x"), ">", make_int(0))).is_int(1));
       }},
      {"sign2(poly(var(\"x\"),[1,2]), fract(1,2))",
       [](const Store& s) {
         ASSERT_EQ(s.sign2.size(), 1u);
         // poly takes its coefficients as a bracketed list.
         EXPECT_TRUE(expr_same(s.sign2[0].first, make_poly(make_var("x"), {1, 2})));
         EXPECT_TRUE(expr_same(s.sign2[0].second, make_fract(1, 2)));
       }},
  };
  // Each case gets a fresh Store so that no entry leaks into the next check, and SCOPED_TRACE
  // names the line in any failure.
  for (const ValidLine& c : cases) {
    SCOPED_TRACE(c.line);
    Store store;
    auto error = load_text(store, c.line);
    ASSERT_FALSE(error) << error->describe();
    c.check(store);
  }
}

// Carriage returns before line ends are dropped, and blank and whitespace-only lines are skipped.
// A comment is skipped whole, so its unbalanced quote starts no string. The last line has no line
// end and is still loaded.
TEST(Settings, CommentsBlankLinesAndCarriageReturnsAreSkipped) {
  Store store;
  auto error = load_text(store,
                         "; colours\r\n"
                         "\r\n"
                         "   \t\n"
                         "   ; indented comment (with \"unbalanced\r\n"
                         "windowcolor(2, 31, 27)\r\n"
                         "error(21, \"x\")");
  ASSERT_FALSE(error) << error->describe();
  EXPECT_TRUE(store.window_color(2));
  EXPECT_EQ(store.message_text(21), "x");
}

TEST(Settings, TheFirstEntryForAKeyWins) {
  Store store;
  auto error = load_text(store,
                         "windowcolor(1, 48, 48)\n"
                         "windowcolor(1, 112, 112)\n"
                         "error(21, \"first\")\n"
                         "error(21, \"second\")\n"
                         "getvar(var(\"x\"), int(1))\n"
                         "getvar(var(\"x\"), int(2))\n");
  ASSERT_FALSE(error) << error->describe();
  // A second entry with the same key loads without error but is ignored: window 1 keeps 48, text
  // 21 keeps "first", and getvar keeps int(1).
  EXPECT_EQ(store.window_color(1)->text, 48);
  EXPECT_EQ(store.message_text(21), "first");
  EXPECT_TRUE(store.lookup_value(make_var("x")).is_int(1));
}

struct InvalidLine {
  const char* line;
  const char* reason;
};

TEST(Settings, InvalidLinesStopLoadingWithFileLineAndReason) {
  // Entry kinds are case-sensitive, and numbers are bounded: 70000 exceeds 16 bits, attributes run
  // from 0 to 255, and 1e400 overflows a double. pdwstate's third field must be a bare symbol, not
  // a string. Argument counts and types are reported apart from syntax errors.
  const InvalidLine cases[] = {
      {"colour(1, 2, 3)", "unknown entry kind \"colour\""},
      {"Windowcolor(1, 2, 3)", "unknown entry kind \"Windowcolor\""},
      {"(1, 2)", "expected an entry kind, found \"(\""},
      {"\x01windowcolor(1, 2, 3)", "expected an entry kind, found byte 0x01"},
      {"autorun \"a.sm\"", "expected \"(\" after autorun, found a string"},
      {"autorun(\"a.sm\"", "missing \")\" to close autorun"},
      {"autorun(\"a.sm\") extra", "unexpected text after the entry: \"extra\""},
      {"error(21)", "error expects an integer and a string"},
      {"error(\"x\", 21)", "error expects an integer and a string"},
      {"error(21 \"x\")", "error expects an integer and a string"},
      {"error(21, \"x\", 3)", "error expects an integer and a string"},
      {"error(1.5, \"x\")", "error expects an integer and a string"},
      {"error(70000, \"x\")", "\"70000\" is outside the 16-bit integer range (-32768 to 32767)"},
      {"error(21, \"abc)", "unterminated string"},
      {"error(21, \"a\\x\")", "unknown escape \"\\x\" in a string (use \\\" \\\\ \\n or \\t)"},
      {"windowcolor(1, 2)", "windowcolor expects three integers"},
      {"windowcolor(1, 256, 0)", "windowcolor attribute 256 is not a text attribute (0 to 255)"},
      {"windowcolor(1, 0, -1)", "windowcolor attribute -1 is not a text attribute (0 to 255)"},
      {"pdwstate(0, 0, \"up\", 0, 0)", "pdwstate expects two integers, a symbol and two integers"},
      {"constant(\"pi\", pi)", "constant expects a string and a real number"},
      {"constant(\"pi\", 1e400)", "the number \"1e400\" is out of range"},
      {"finame(\"x\", 2.0)", "finame expects a string and an integer"},
      {"fun()", "fun expects a string"},
      {"getvar(var(\"x\"))", "getvar expects two expressions"},
      {"getvar(foo, int(1))", "unknown node kind \"foo\""},
      {"getvar(var(\"x\"), int(1x))", "malformed number \"1x\""},
  };
  for (const InvalidLine& c : cases) {
    SCOPED_TRACE(c.line);
    Store store;
    auto error = load_text(store, std::string("; settings\n\nautorun(\"first.sm\")\n") + c.line +
                                      "\nautorun(\"after.sm\")\n");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->describe(), std::string("test.ini:4: ") + c.reason);
    // Lines before the invalid one are loaded; nothing after it is.
    EXPECT_EQ(store.autorun, std::vector<std::string>{"first.sm"});
  }
}

TEST(Settings, NulInsideAStringIsRefused) {
  Store store;
  // The NUL is appended as a separate char, since a string literal would end at it. The expected
  // error shows the byte is rejected rather than part of the text being kept.
  std::string line = "error(84, \"lib/";
  line += '\0';
  line += "x\")";
  auto error = load_text(store, line);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->describe(), "test.ini:1: NUL byte inside a string");
}

TEST(Settings, MissingOrUnreadableFileIsReportedAtLineZero) {
  Store store;
  auto error = loadsettings(store, "/nonexistent-dir/Qorvanel.ini");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->line, 0);
  EXPECT_EQ(error->describe(),
            "/nonexistent-dir/Qorvanel.ini: cannot open: No such file or directory");

  // Opening a directory gets its own reason, "it is a directory", rather than a system message.
  error = loadsettings(store, QV_SOURCE_DIR);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->describe(), std::string(QV_SOURCE_DIR) + ": cannot open: it is a directory");
}

TEST(Settings, DeepNestingEndsWithAnErrorNotACrash) {
  // A million nested sign( nodes must end in the depth message rather than the process failing.
  const int depth = 1000000;
  std::string line = "getvar(var(\"x\"), ";
  for (int i = 0; i < depth; ++i) line += "sign(";
  line += "int(1)";
  line.append(depth, ')');
  line += ")";
  Store store;
  auto error = load_text(store, line);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->describe(), "test.ini:1: expression nested too deeply");
}

TEST(Settings, VeryLongLinesAreReadOrRefused) {
  Store store;
  std::string text(200000, 'x');
  auto error = load_text(store, "error(1, \"" + text + "\")\nerror(2, \"" + text + "\n");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->describe(), "test.ini:2: unterminated string");
  EXPECT_EQ(store.message_text(1), text);
}

// Random bytes, and valid lines with random bytes changed, must each give an entry or an
// error for their own line.
TEST(Settings, GarbageGivesAnErrorOrAnEntryNeverACrash) {
  // These valid lines span the argument shapes: escapes, a bare symbol, an exponent, nested
  // expressions, and a bracketed list of mixed numbers.
  const std::vector<std::string> valid = {
      "windowcolor(1, 48, 48)",
      "error(21, \"Syntax error: \\\"x\\\"\\n\")",
      "pdwstate(0, 0, up, 0, 0)",
      "constant(\"pi\", 3.141592653589793e+00)",
      "getvar(f(\"g\",comma(pattern(\"x\"),int(-2))), opl(var(\"x\"),\"<=\",fract(1,2)))",
      "sign2(poly(var(\"x\"),[1,2.5,-3e2]), blan(index(\"a\",complex(0,1))))",
  };
  // The seed is fixed, so every run feeds the same 20000 lines and any failure can be repeated.
  std::mt19937 random(12345);
  auto byte = [&random] { return static_cast<char>(random() % 256); };
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    // Even rounds use up to 63 random bytes, possibly none. Odd rounds take a valid line and
    // replace 1 to 3 of its bytes, which keeps most of the line's structure.
    if (round % 2 == 0) {
      line.resize(random() % 64);
      for (char& c : line) c = byte();
    } else {
      line = valid[random() % valid.size()];
      for (int n = 1 + random() % 3; n > 0; --n) line[random() % line.size()] = byte();
    }
    Store store;
    StringLineSource input(line);
    auto error = load_settings(store, input, "g.ini");
    if (!error) continue;
    // Random bytes can include '\n', so one input may span several lines. The error must name one
    // of them, from 1 up to one more than the count of line ends.
    int lines = 1 + static_cast<int>(std::count(line.begin(), line.end(), '\n'));
    EXPECT_GE(error->line, 1);
    EXPECT_LE(error->line, lines);
    // Loads that succeed are skipped by the continue above, and an error must carry a non-empty
    // reason.
    EXPECT_FALSE(error->reason.empty());
  }
}

}  // namespace
}  // namespace qv
