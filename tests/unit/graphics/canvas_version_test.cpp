/*
 * Checks that a Canvas's version counter moves after exactly those calls that alter the drawn
 * picture and stays put after calls that only change pen position, colour or viewport. Each case
 * runs its action on a fresh canvas and compares the version before and after.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "graphics/canvas.h"

namespace qv {
namespace {

// A screen showing the canvas repaints when the version moves, so every change of the picture
// must move it and nothing else should.
TEST(CanvasVersion, MovesWithEveryChangeOfThePictureOnly) {
  // One row of the table: a label for the failure message, the action to run and whether it must
  // move the version.
  struct Case {
    std::string what;
    std::function<void(Canvas&)> act;
    bool changes_picture;
  };
  const Case cases[] = {
      {"putpixel", [](Canvas& c) { c.putpixel(3, 4, 2); }, true},
      {"line", [](Canvas& c) { c.line(0, 0, 10, 10); }, true},
      {"lineto", [](Canvas& c) { c.lineto(30, 40); }, true},
      {"arc", [](Canvas& c) { c.arc(100, 100, 0, 90, 20); }, true},
      {"writes", [](Canvas& c) { c.writes("A"); }, true},
      {"cleardevice", [](Canvas& c) { c.cleardevice(); }, true},
      {"reset", [](Canvas& c) { c.reset(); }, true},
      {"setbkcolor", [](Canvas& c) { c.setbkcolor(4); }, true},
      {"moveto", [](Canvas& c) { c.moveto(5, 5); }, false},
      {"setcolor", [](Canvas& c) { c.setcolor(3); }, false},
      {"setviewport", [](Canvas& c) { c.setviewport(10, 10, 20, 20, 1); }, false},
      {"clipped putpixel",
       [](Canvas& c) {
         c.setviewport(10, 10, 20, 20, 1);
         // The viewport from 10 to 20 clips, so a pixel at 50, 50 lies outside it and is dropped
         // without changing the picture.
         c.putpixel(50, 50, 2);
       },
       false},
  };
  for (const Case& c : cases) {
    // A new canvas per case, so no earlier case's drawing or settings can move or mask the
    // version.
    Canvas canvas;
    std::uint64_t before = canvas.version();
    c.act(canvas);
    // Only whether the version moved is checked, not by how much.
    EXPECT_EQ(canvas.version() != before, c.changes_picture) << c.what;
  }
}

}  // namespace
}  // namespace qv
