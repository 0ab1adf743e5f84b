// The drawing built-ins: lines, pixels, arcs, text, colours and styles on the graphics screen.
// Every argument is rounded to a 16-bit integer first; outside graphics mode nothing is drawn
// and no setting changes, as with a PC graphics library that was never initialised, but the
// calls still answer as they do on the screen.
#include <array>
#include <cmath>
#include <optional>

#include "platform/faults.h"
#include "simplify/builtins.h"
#include "writer/notation_writer.h"

namespace qv {

namespace {

using K = ExprKind;

constexpr std::size_t kMaxArguments = 6;
using Arguments = std::array<int, kMaxArguments>;

// The n arguments of a left-nested comma chain, when all of them are int nodes.
std::optional<std::array<double, kMaxArguments>> numbers(const Expr& arg, std::size_t n) {
  std::array<double, kMaxArguments> values{};
  Expr rest = arg;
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
  double rounded = std::floor(v + 0.5);
  if (!(rounded >= -32768 && rounded <= 32767)) raise_fault(Fault::range16);
  return static_cast<int>(rounded);
}

std::optional<Arguments> int16_arguments(const Expr& arg, std::size_t n) {
  auto values = numbers(arg, n);
  if (!values) return std::nullopt;
  Arguments ints{};
  for (std::size_t i = 0; i < n; ++i) ints[i] = to_int16((*values)[i]);
  return ints;
}

// Coordinates a pixel or a line end may take before anything is drawn.
bool is_screen_coordinate(double v) {
  return v >= 0 && v < 1500;
}

Expr drawn() {
  return make_var("");
}

// Runs `draw` on the canvas with the n rounded arguments; no result when they do not fit.
template <typename Draw>
Expr with_arguments(Workspace& ws, const Expr& arg, std::size_t n, Draw draw) {
  std::optional<Arguments> a = int16_arguments(arg, n);
  if (!a) return Expr();
  if (ws.graphics.on()) draw(ws.graphics.canvas, *a);
  return drawn();
}

Expr arc(Workspace& ws, const Expr& arg) {
  return with_arguments(ws, arg, 5,
                        [](Canvas& c, const Arguments& a) { c.arc(a[0], a[1], a[2], a[3], a[4]); });
}

Expr ellipse(Workspace& ws, const Expr& arg) {
  return with_arguments(ws, arg, 6, [](Canvas& c, const Arguments& a) {
    c.ellipse(a[0], a[1], a[2], a[3], a[4], a[5]);
  });
}

// putpixel(x, y, c) with x or y outside 0 to 1499 stays as it is
Expr putpixel(Workspace& ws, const Expr& arg) {
  auto values = numbers(arg, 3);
  if (!values || !is_screen_coordinate((*values)[0]) || !is_screen_coordinate((*values)[1])) {
    return Expr();
  }
  return with_arguments(ws, arg, 3,
                        [](Canvas& c, const Arguments& a) { c.putpixel(a[0], a[1], a[2]); });
}

Expr line(Workspace& ws, const Expr& arg) {
  return with_arguments(ws, arg, 4,
                        [](Canvas& c, const Arguments& a) { c.line(a[0], a[1], a[2], a[3]); });
}

// lineto(x, y) with x or y outside 0 to 1499 stays as it is
Expr lineto(Workspace& ws, const Expr& arg) {
  auto values = numbers(arg, 2);
  if (!values || !is_screen_coordinate((*values)[0]) || !is_screen_coordinate((*values)[1])) {
    return Expr();
  }
  return with_arguments(ws, arg, 2, [](Canvas& c, const Arguments& a) { c.lineto(a[0], a[1]); });
}

Expr linerel(Workspace& ws, const Expr& arg) {
  return with_arguments(ws, arg, 2, [](Canvas& c, const Arguments& a) { c.linerel(a[0], a[1]); });
}

Expr moveto(Workspace& ws, const Expr& arg) {
  return with_arguments(ws, arg, 2, [](Canvas& c, const Arguments& a) { c.moveto(a[0], a[1]); });
}

Expr moverel(Workspace& ws, const Expr& arg) {
  return with_arguments(ws, arg, 2, [](Canvas& c, const Arguments& a) { c.moverel(a[0], a[1]); });
}

// writes("text") -> "", writes(x) -> the symbol with the empty name
Expr writes(Workspace& ws, const Expr& arg) {
  if (arg.is(K::string)) {
    if (ws.graphics.on()) ws.graphics.canvas.writes(arg.name());
    return make_string("");
  }
  if (arg.is(K::int_)) {
    if (ws.graphics.on()) ws.graphics.canvas.writes(format_general(arg.value()));
    return drawn();
  }
  return Expr();
}

Expr setviewport(Workspace& ws, const Expr& arg) {
  return with_arguments(ws, arg, 5, [](Canvas& c, const Arguments& a) {
    c.setviewport(a[0], a[1], a[2], a[3], a[4]);
  });
}

Expr setcolor(Workspace& ws, const Expr& arg) {
  return with_arguments(ws, arg, 1, [](Canvas& c, const Arguments& a) { c.setcolor(a[0]); });
}

Expr setbkcolor(Workspace& ws, const Expr& arg) {
  return with_arguments(ws, arg, 1, [](Canvas& c, const Arguments& a) { c.setbkcolor(a[0]); });
}

Expr setlinestyle(Workspace& ws, const Expr& arg) {
  return with_arguments(ws, arg, 3,
                        [](Canvas& c, const Arguments& a) { c.setlinestyle(a[0], a[1], a[2]); });
}

Expr settextstyle(Workspace& ws, const Expr& arg) {
  return with_arguments(ws, arg, 3,
                        [](Canvas& c, const Arguments& a) { c.settextstyle(a[0], a[1], a[2]); });
}

Expr settextjustify(Workspace& ws, const Expr& arg) {
  return with_arguments(ws, arg, 2,
                        [](Canvas& c, const Arguments& a) { c.settextjustify(a[0], a[1]); });
}

constexpr std::array kDrawing{
    Builtin{"arc", arc},
    Builtin{"ellipse", ellipse},
    Builtin{"putpixel", putpixel},
    Builtin{"line", line},
    Builtin{"lineto", lineto},
    Builtin{"linerel", linerel},
    Builtin{"moveto", moveto},
    Builtin{"moverel", moverel},
    Builtin{"writes", writes},
    Builtin{"setviewport", setviewport},
    Builtin{"setcolor", setcolor},
    Builtin{"setbkcolor", setbkcolor},
    Builtin{"setlinestyle", setlinestyle},
    Builtin{"settextstyle", settextstyle},
    Builtin{"settextjustify", settextjustify},
};

}  // namespace

std::span<const Builtin> drawing_builtins() {
  return kDrawing;
}

}  // namespace qv
