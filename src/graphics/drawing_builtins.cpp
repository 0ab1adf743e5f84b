/*
 * Binds fifteen drawing names to handlers that each read a comma chain of numbers, round them to
 * 16-bit integers and pass them to one Canvas call. Every handler except writes goes through
 * with_arguments, which parses with numbers and rounds with to_int16. It touches the canvas only
 * while the screen is on, so a call answers the same in text mode. A wrong argument count or a
 * non-number gives an empty Expr, which register_drawing_builtins passes on as no result.
 */
#include "graphics/drawing_builtins.h"

#include <array>
#include <cmath>
#include <optional>

#include "graphics/graphics_screen.h"
#include "runtime/faults.h"
#include "writer/notation_writer.h"
#include "writer/number_format.h"

namespace qv {

namespace {

using K = ExprKind;

// Six is the count ellipse takes and the most any handler asks for, so numbers and Arguments hold
// no more.
constexpr std::size_t kMaxArguments = 6;
using Arguments = std::array<int, kMaxArguments>;

// The n arguments of a left-nested comma chain, when all of them are int nodes.
std::optional<std::array<double, kMaxArguments>> numbers(const Expr& arg, std::size_t n) {
  std::array<double, kMaxArguments> values{};
  Expr rest = arg;
  // Walks from the last argument leftwards: a, b, c nests as (a, b), c, so with n 3 the first step
  // takes c as values[2] and the next b as values[1], leaving a. Too few arguments reach an int
  // where a comma is expected, and too many leave a comma at the end; either gives no result.
  for (std::size_t i = n; i-- > 1;) {
    if (!rest.is(K::comma) || !rest.right().is(K::int_)) return std::nullopt;
    values[i] = rest.right().value();
    rest = rest.left();
  }
  if (!rest.is(K::int_)) return std::nullopt;
  values[0] = rest.value();
  return values;
}

// Halves round up, as round does.
int to_int16(double v) {
  // Rounds halves up: 2.5 becomes 3 and -2.5 becomes -2. The negated test also catches NaN, which
  // fails both comparisons, so it raises range16 too.
  double rounded = std::floor(v + 0.5);
  if (!(rounded >= -32768 && rounded <= 32767)) raise_fault(Fault::range16);
  return static_cast<int>(rounded);
}

std::optional<Arguments> int16_arguments(const Expr& arg, std::size_t n) {
  auto values = numbers(arg, n);
  if (!values) return std::nullopt;
  Arguments ints{};
  // Each of the n values is rounded here, before with_arguments reaches the canvas.
  for (std::size_t i = 0; i < n; ++i) ints[i] = to_int16((*values)[i]);
  return ints;
}

// Coordinates a pixel or a line end may take before anything is drawn.
bool is_screen_coordinate(double v) { return v >= 0 && v < 1500; }

// The empty-named symbol is the answer of each accepted drawing call.
Expr drawn() { return make_var(""); }

// Runs `draw` on the canvas with the n rounded arguments; no result when they do not fit.
template <typename Draw>
Expr with_arguments(GraphicsScreen& screen, const Expr& arg, std::size_t n, Draw draw) {
  std::optional<Arguments> a = int16_arguments(arg, n);
  if (!a) return Expr();
  // Arguments are checked and rounded even when graphics mode is off, so a call answers, or raises
  // range16, the same in text mode; only the drawing is skipped.
  if (screen.on()) draw(screen.canvas, *a);
  return drawn();
}

Expr arc(GraphicsScreen& screen, const Expr& arg) {
  return with_arguments(screen, arg, 5,
                        [](Canvas& c, const Arguments& a) { c.arc(a[0], a[1], a[2], a[3], a[4]); });
}

Expr ellipse(GraphicsScreen& screen, const Expr& arg) {
  return with_arguments(screen, arg, 6, [](Canvas& c, const Arguments& a) {
    c.ellipse(a[0], a[1], a[2], a[3], a[4], a[5]);
  });
}

// putpixel(x, y, c) with x or y outside 0 to 1499 stays as it is
Expr putpixel(GraphicsScreen& screen, const Expr& arg) {
  // The bounds are tested on the unrounded values, and with_arguments then parses the same chain
  // again and rounds it. A coordinate out of bounds gives no result rather than a range fault.
  auto values = numbers(arg, 3);
  if (!values || !is_screen_coordinate((*values)[0]) || !is_screen_coordinate((*values)[1])) {
    return Expr();
  }
  return with_arguments(screen, arg, 3,
                        [](Canvas& c, const Arguments& a) { c.putpixel(a[0], a[1], a[2]); });
}

Expr line(GraphicsScreen& screen, const Expr& arg) {
  return with_arguments(screen, arg, 4,
                        [](Canvas& c, const Arguments& a) { c.line(a[0], a[1], a[2], a[3]); });
}

// lineto(x, y) with x or y outside 0 to 1499 stays as it is
Expr lineto(GraphicsScreen& screen, const Expr& arg) {
  // As in putpixel, the end point is bounded before rounding; linerel, moveto and moverel have no
  // such check.
  auto values = numbers(arg, 2);
  if (!values || !is_screen_coordinate((*values)[0]) || !is_screen_coordinate((*values)[1])) {
    return Expr();
  }
  return with_arguments(screen, arg, 2,
                        [](Canvas& c, const Arguments& a) { c.lineto(a[0], a[1]); });
}

Expr linerel(GraphicsScreen& screen, const Expr& arg) {
  return with_arguments(screen, arg, 2,
                        [](Canvas& c, const Arguments& a) { c.linerel(a[0], a[1]); });
}

Expr moveto(GraphicsScreen& screen, const Expr& arg) {
  return with_arguments(screen, arg, 2,
                        [](Canvas& c, const Arguments& a) { c.moveto(a[0], a[1]); });
}

Expr moverel(GraphicsScreen& screen, const Expr& arg) {
  return with_arguments(screen, arg, 2,
                        [](Canvas& c, const Arguments& a) { c.moverel(a[0], a[1]); });
}

// writes("text") -> "", writes(x) -> the symbol with the empty name
Expr writes(GraphicsScreen& screen, const Expr& arg) {
  if (arg.is(K::string)) {
    if (screen.on()) screen.canvas.writes(arg.name());
    return make_string("");
  }
  if (arg.is(K::int_)) {
    // A number is written as format_general shows it, and the call answers the empty-named symbol,
    // while a string answers the empty string.
    if (screen.on()) screen.canvas.writes(format_general(arg.value()));
    return drawn();
  }
  return Expr();
}

Expr setviewport(GraphicsScreen& screen, const Expr& arg) {
  return with_arguments(screen, arg, 5, [](Canvas& c, const Arguments& a) {
    c.setviewport(a[0], a[1], a[2], a[3], a[4]);
  });
}

Expr setcolor(GraphicsScreen& screen, const Expr& arg) {
  return with_arguments(screen, arg, 1, [](Canvas& c, const Arguments& a) { c.setcolor(a[0]); });
}

Expr setbkcolor(GraphicsScreen& screen, const Expr& arg) {
  return with_arguments(screen, arg, 1, [](Canvas& c, const Arguments& a) { c.setbkcolor(a[0]); });
}

Expr setlinestyle(GraphicsScreen& screen, const Expr& arg) {
  return with_arguments(screen, arg, 3,
                        [](Canvas& c, const Arguments& a) { c.setlinestyle(a[0], a[1], a[2]); });
}

Expr settextstyle(GraphicsScreen& screen, const Expr& arg) {
  return with_arguments(screen, arg, 3,
                        [](Canvas& c, const Arguments& a) { c.settextstyle(a[0], a[1], a[2]); });
}

Expr settextjustify(GraphicsScreen& screen, const Expr& arg) {
  return with_arguments(screen, arg, 2,
                        [](Canvas& c, const Arguments& a) { c.settextjustify(a[0], a[1]); });
}

using DrawingRows = Expr (*)(GraphicsScreen& screen, const Expr& arg);

// Pairs a language name with its handler; kDrawing lists all fifteen.
struct DrawingBuiltin {
  std::string_view name;
  DrawingRows rows;
};

constexpr std::array kDrawing{
    DrawingBuiltin{"arc", arc},
    DrawingBuiltin{"ellipse", ellipse},
    DrawingBuiltin{"putpixel", putpixel},
    DrawingBuiltin{"line", line},
    DrawingBuiltin{"lineto", lineto},
    DrawingBuiltin{"linerel", linerel},
    DrawingBuiltin{"moveto", moveto},
    DrawingBuiltin{"moverel", moverel},
    DrawingBuiltin{"writes", writes},
    DrawingBuiltin{"setviewport", setviewport},
    DrawingBuiltin{"setcolor", setcolor},
    DrawingBuiltin{"setbkcolor", setbkcolor},
    DrawingBuiltin{"setlinestyle", setlinestyle},
    DrawingBuiltin{"settextstyle", settextstyle},
    DrawingBuiltin{"settextjustify", settextjustify},
};

}  // namespace

void register_drawing_builtins(NameRegistry& names, GraphicsScreen& screen) {
  for (const DrawingBuiltin& builtin : kDrawing) {
    // screen is captured by reference, so it must outlive the registered names, and each entry
    // keeps its own handler pointer.
    names.add(builtin.name, NameKind::builtin,
              [&screen, rows = builtin.rows](Workspace&, const Expr& arg) -> std::optional<Expr> {
                Expr result = rows(screen, arg);
                // An empty Expr from a handler is passed on as no result.
                if (!result) return std::nullopt;
                return result;
              });
  }
}

}  // namespace qv
