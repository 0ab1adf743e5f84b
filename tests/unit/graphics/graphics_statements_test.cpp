// The language's side of the graphics screen: graph and cleardevice, the drawing built-ins, the
// graphics queries and the return to text mode, run as statements.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/interpreter.h"
#include "support/scratch_directory.h"

namespace qv {
namespace {

// Math output, the driver directory and the message of an argument out of range; pictures are
// saved in a directory of the test's own.
class GraphicsStatementsTest : public test::MinimalInterpreterTest {
 protected:
  // Without message 86 the word graph does not start the screen, as the bare interpreter in the
  // first test shows. The notice lambda captures this, so it appends to the fixture's own notices.
  GraphicsStatementsTest() {
    ws.store.add_message(86, "drivers/");
    ws.store.add_message(1031, "Out of range");
    ws.store.set_system_value("output", make_var("math"));
    ws.graphics_screen.notice = [this](const std::string& line) { notices += line + "\n"; };
  }

  // The OUT lines of the statements, one per line.
  std::string results(const std::string& text) {
    std::string out;
    // Each statement's answer follows "OUT: " up to the end of its line; an empty answer still
    // adds an empty line.
    std::string all = run_file_text(text);
    for (std::size_t at = all.find("OUT: "); at != std::string::npos;
         at = all.find("OUT: ", at + 1)) {
      out += all.substr(at + 5, all.find('\n', at) - at - 5) + "\n";
    }
    return out;
  }

  // Files are looked up in the scratch directory, which in_directory makes current. Pictures saved
  // under a bare name therefore land there.
  bool exists(const char* file) const { return std::filesystem::exists(directory.path() / file); }
  int pixel(int x, int y) const { return ws.graphics_screen.canvas.pixel(x, y); }

  std::string notices;
  test::ScratchDirectory directory{"qv_graphics_statements"};
  // Declared after directory, so the directory exists before it becomes current and is removed
  // only after the old current directory is restored.
  test::CurrentDirectory in_directory{directory.path()};
};

TEST_F(GraphicsStatementsTest, GraphIsAKeywordAndNeedsTheDriverDirectory) {
  // Assigning to the keyword graph is echoed unevaluated, while graph alone turns the screen on
  // and answers empty.
  EXPECT_EQ(results("graph := 5\ngraph\n"), "graph := 5\n\n");
  EXPECT_TRUE(ws.graphics_screen.on());
  test::Interpreter bare(test::Interpreter::Minimal{});
  EXPECT_EQ(bare.run_file_text("graph\n"), "IN:  graph\nOUT: graph\n");
  EXPECT_FALSE(bare.ws.graphics_screen.on());
}

TEST_F(GraphicsStatementsTest, DrawingPrimitivesDrawInTheCurrentColourAndAnswerEmpty) {
  // writes is the exception to answering empty: type shows string for a text argument and symbol
  // for a number.
  EXPECT_EQ(results("graph\nsetcolor(4)\nline(10, 20, 30, 20)\nputpixel(300, 6, 2)\n"
                    "type(writes(\"a\"))\ntype(writes(12))\n"),
            "\n\n\n\nstring\nsymbol\n");
  EXPECT_EQ(pixel(10, 20), 4);
  EXPECT_EQ(pixel(30, 20), 4);
  EXPECT_EQ(pixel(300, 6), 2);
}

TEST_F(GraphicsStatementsTest, ArgumentsAreRoundedToSixteenBitsOrEndTheStatement) {
  // 2.5 rounds to colour 3 and 4.4 to 4. 40000 is beyond sixteen bits, so the statement ends with
  // message 1031. A line with the unknown a is echoed unevaluated, and nothing reaches pixel 0, 0.
  EXPECT_EQ(results("graph\nsetcolor(2.5)\ngetcolor\nsetcolor(-1)\ngetcolor\n"
                    "line(0, 0, 40000, 0)\nmoveto(3, 4.4)\ngetx\ngety\nline(a, 1, 2, 3)\n"),
            "\n\n3\n\n15\nOut of range\n\n3\n4\nline(a, 1, 2, 3)\n");
  EXPECT_EQ(pixel(0, 0), 0);
}

TEST_F(GraphicsStatementsTest, PixelsAndLineEndsOffTheCoordinateRangeStayUnevaluated) {
  // 1499 is accepted even off the canvas, but 1500 and -1 are not, and those statements are echoed
  // back. The last lineto draws in default colour 15.
  EXPECT_EQ(results("graph\nputpixel(2000, 10, 1)\nlineto(-1, 5)\nlineto(1500, 5)\n"
                    "putpixel(1499, 1499, 1)\nlineto(20, 0)\ngetx\n"),
            "\nputpixel(2000, 10, 1)\nlineto(-1, 5)\nlineto(1500, 5)\n\n\n20\n");
  EXPECT_EQ(pixel(20, 0), 15);
}

TEST_F(GraphicsStatementsTest, QueriesReadTheScreen) {
  // moverel from the origin reaches 7, 9, and linerel(1, 1) then ends at 8, 10.
  EXPECT_EQ(results("graph\ngetmaxx\ngetmaxy\nsetbkcolor(3)\ngetbkcolor\nmoverel(7, 9)\n"
                    "linerel(1, 1)\n[getx, gety]\n"),
            "\n639\n479\n\n3\n\n\n[8, 10]\n");
}

TEST_F(GraphicsStatementsTest, OutsideGraphicsModeNothingIsDrawnOrChanged) {
  // Out of graphics mode setcolor leaves the colour at 15, but a value of 1e6 is still rejected as
  // out of range.
  EXPECT_EQ(results("line(0, 0, 9, 9)\nsetcolor(2)\ngetcolor\ncleardevice\nsetcolor(1e6)\n"),
            "\n\n15\n\nOut of range\n");
  EXPECT_EQ(pixel(0, 0), 0);
  EXPECT_FALSE(ws.graphics_screen.canvas.drawn());
}

TEST_F(GraphicsStatementsTest, WritingTextSavesThePictureAndNumbersLaterOnes) {
  // Trace: the first text saves graph.png. The next graph and text leave an empty screen, which is
  // not kept. The line then ended by a second graph gives graph2.png, and the cleared screen
  // before the last text gives no graph3.png.
  results(
      "graph\nputpixel(1, 1, 4)\ntext\ngraph\ntext\ngraph\nline(0, 0, 5, 5)\ngraph\n"
      "cleardevice\ntext\n");
  EXPECT_FALSE(ws.graphics_screen.on());
  EXPECT_TRUE(exists("graph.png"));
  // The second graph ended a drawn picture; the empty and the cleared screens are not kept.
  EXPECT_TRUE(exists("graph2.png"));
  EXPECT_FALSE(exists("graph3.png"));
  EXPECT_EQ(notices, "Picture saved in graph.png\nPicture saved in graph2.png\n");
  // start_run restarts the numbering, so the next picture is saved as graph.png again.
  ws.graphics_screen.start_run();
  results("graph\nputpixel(1, 1, 4)\ntext\n");
  EXPECT_EQ(notices.substr(notices.rfind("Picture")), "Picture saved in graph.png\n");
}

TEST_F(GraphicsStatementsTest, SandboxedRunsWriteNoPicture) {
  // In a sandboxed run the picture is neither written nor announced.
  ws.sandboxed = true;
  results("graph\nputpixel(1, 1, 4)\ntext\n");
  EXPECT_FALSE(exists("graph.png"));
  EXPECT_EQ(notices, "");
}

}  // namespace
}  // namespace qv
