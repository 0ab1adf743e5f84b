// The language's side of the graphics screen: graph and cleardevice, the drawing built-ins, the
// graphics queries and the return to text mode, run as statements.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "eval/statement_runner.h"
#include "io/channels.h"
#include "model/workspace.h"
#include "support/language_workspace.h"

namespace qv {
namespace {

// A directory of this test's own: ctest runs tests in parallel processes.
std::filesystem::path own_temp_path(const std::string& stem) {
  // The test name and the process id together keep directories apart across tests and across the
  // parallel processes, so one test's remove_all never touches another's files.
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::filesystem::temp_directory_path() /
         (stem + "_" + test->name() + "_" + std::to_string(::getpid()));
}

class GraphicsStatementsTest : public ::testing::Test {
 protected:
  GraphicsStatementsTest()
      : ws(screen),
        kept_directory(std::filesystem::current_path()),
        directory(own_temp_path("qv_graphics_statements")) {
    // Text 86 is the driver directory that graph needs; the bare workspace in the first test lacks
    // it and stays in text mode. Text 1031 is the message that out-of-range arguments show.
    ws.store.comma2.push_back(",");
    ws.store.add_message(86, "drivers/");
    ws.store.add_message(1031, "Out of range");
    ws.store.set_system_value("output", make_var("math"));
    // The notice callback collects each "Picture saved" line, so tests can check which pictures
    // were written.
    ws.graphics_screen.notice = [this](const std::string& line) { notices += line + "\n"; };
    // Any directory left by an earlier run of the same name is removed first. The directory then
    // becomes the working directory, so pictures are written there and exists() can find them.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    std::filesystem::current_path(directory);
  }
  ~GraphicsStatementsTest() override {
    // The process leaves the directory before it is removed, so it never keeps a deleted directory
    // as its working directory.
    std::filesystem::current_path(kept_directory);
    std::filesystem::remove_all(directory);
  }

  // The OUT lines of the statements, one per line.
  std::string results(const std::string& text) {
    // The sink is cleared first so only this call's output is scanned.
    screen.clear_text();
    StringLineSource input(text);
    run_statements(ws, input);
    std::string out;
    std::string all = screen.text();
    // Each "OUT: " mark gives the text after its five characters up to the next newline, and
    // searching on from at + 1 moves past that mark. For example "IN:  graph\nOUT: graph\n" gives
    // "graph\n", and an empty result gives an empty line.
    for (std::size_t at = all.find("OUT: "); at != std::string::npos;
         at = all.find("OUT: ", at + 1)) {
      out += all.substr(at + 5, all.find('\n', at) - at - 5) + "\n";
    }
    return out;
  }

  bool exists(const char* file) const { return std::filesystem::exists(directory / file); }
  int pixel(int x, int y) const { return ws.graphics_screen.canvas.pixel(x, y); }

  StringSink screen;
  LanguageWorkspace ws;
  std::string notices;
  std::filesystem::path kept_directory;
  std::filesystem::path directory;
};

TEST_F(GraphicsStatementsTest, GraphIsAKeywordAndNeedsTheDriverDirectory) {
  // graph stays a keyword after an assignment to it: the bare graph still turns graphics on and
  // answers empty.
  EXPECT_EQ(results("graph := 5\ngraph\n"), "graph := 5\n\n");
  EXPECT_TRUE(ws.graphics_screen.on());
  LanguageWorkspace bare(screen);
  bare.store.comma2.push_back(",");
  StringLineSource input("graph\n");
  screen.clear_text();
  run_statements(bare, input);
  EXPECT_EQ(screen.text(), "IN:  graph\nOUT: graph\n");
  EXPECT_FALSE(bare.graphics_screen.on());
}

TEST_F(GraphicsStatementsTest, DrawingPrimitivesDrawInTheCurrentColourAndAnswerEmpty) {
  EXPECT_EQ(results("graph\nsetcolor(4)\nline(10, 20, 30, 20)\nputpixel(300, 6, 2)\n"
                    "type(writes(\"a\"))\ntype(writes(12))\n"),
            "\n\n\n\nstring\nsymbol\n");
  EXPECT_EQ(pixel(10, 20), 4);
  EXPECT_EQ(pixel(30, 20), 4);
  EXPECT_EQ(pixel(300, 6), 2);
}

TEST_F(GraphicsStatementsTest, ArgumentsAreRoundedToSixteenBitsOrEndTheStatement) {
  // 2.5 is rounded to 3. After setcolor(-1), getcolor answers 15. 40000 is out of range and ends
  // the statement with the message, so pixel (0, 0) is never drawn. A name argument, as in line(a,
  // 1, 2, 3), leaves the call unevaluated.
  EXPECT_EQ(results("graph\nsetcolor(2.5)\ngetcolor\nsetcolor(-1)\ngetcolor\n"
                    "line(0, 0, 40000, 0)\nmoveto(3, 4.4)\ngetx\ngety\nline(a, 1, 2, 3)\n"),
            "\n\n3\n\n15\nOut of range\n\n3\n4\nline(a, 1, 2, 3)\n");
  EXPECT_EQ(pixel(0, 0), 0);
}

TEST_F(GraphicsStatementsTest, PixelsAndLineEndsOffTheCoordinateRangeStayUnevaluated) {
  // 1499 is accepted and 1500 is not. The failed lineto calls do not move the position, and
  // lineto(20, 0) draws in the colour 15 that getcolor gave above.
  EXPECT_EQ(results("graph\nputpixel(2000, 10, 1)\nlineto(-1, 5)\nlineto(1500, 5)\n"
                    "putpixel(1499, 1499, 1)\nlineto(20, 0)\ngetx\n"),
            "\nputpixel(2000, 10, 1)\nlineto(-1, 5)\nlineto(1500, 5)\n\n\n20\n");
  EXPECT_EQ(pixel(20, 0), 15);
}

TEST_F(GraphicsStatementsTest, QueriesReadTheScreen) {
  // moverel(7, 9) from (0, 0), then linerel(1, 1), leaves the position at [8, 10].
  EXPECT_EQ(results("graph\ngetmaxx\ngetmaxy\nsetbkcolor(3)\ngetbkcolor\nmoverel(7, 9)\n"
                    "linerel(1, 1)\n[getx, gety]\n"),
            "\n639\n479\n\n3\n\n\n[8, 10]\n");
}

TEST_F(GraphicsStatementsTest, OutsideGraphicsModeNothingIsDrawnOrChanged) {
  // Outside graphics mode the drawing calls still answer empty but leave the canvas untouched, and
  // getcolor keeps 15; setcolor(1e6) is out of range all the same.
  EXPECT_EQ(results("line(0, 0, 9, 9)\nsetcolor(2)\ngetcolor\ncleardevice\nsetcolor(1e6)\n"),
            "\n\n15\n\nOut of range\n");
  EXPECT_EQ(pixel(0, 0), 0);
  EXPECT_FALSE(ws.graphics_screen.canvas.drawn());
}

TEST_F(GraphicsStatementsTest, WritingTextSavesThePictureAndNumbersLaterOnes) {
  // Picture one is saved by text. The second graph with nothing drawn saves nothing. The third
  // picture is drawn and then ended by a new graph, which saves graph2.png. The last picture is
  // cleared before text, so it is not saved.
  results(
      "graph\nputpixel(1, 1, 4)\ntext\ngraph\ntext\ngraph\nline(0, 0, 5, 5)\ngraph\n"
      "cleardevice\ntext\n");
  EXPECT_FALSE(ws.graphics_screen.on());
  EXPECT_TRUE(exists("graph.png"));
  // The second graph ended a drawn picture; the empty and the cleared screens are not kept.
  EXPECT_TRUE(exists("graph2.png"));
  EXPECT_FALSE(exists("graph3.png"));
  EXPECT_EQ(notices, "Picture saved in graph.png\nPicture saved in graph2.png\n");
  // start_run begins the numbering again, so the next saved picture is graph.png once more.
  ws.graphics_screen.start_run();
  results("graph\nputpixel(1, 1, 4)\ntext\n");
  EXPECT_EQ(notices.substr(notices.rfind("Picture")), "Picture saved in graph.png\n");
}

TEST_F(GraphicsStatementsTest, SandboxedRunsWriteNoPicture) {
  // In a sandboxed run no file is written, and no notice is given either.
  ws.sandboxed = true;
  results("graph\nputpixel(1, 1, 4)\ntext\n");
  EXPECT_FALSE(exists("graph.png"));
  EXPECT_EQ(notices, "");
}

}  // namespace
}  // namespace qv
