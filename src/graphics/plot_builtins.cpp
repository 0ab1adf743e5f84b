#include "graphics/plot_builtins.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/plot_render.h"
#include "io/channels.h"
#include "io/stdin_keyboard.h"
#include "model/workspace.h"
#include "runtime/message_numbers.h"
#include "writer/notation_writer.h"

namespace qv {

namespace {

using K = ExprKind;

// The elements of a sequence however it is nested: the lists the language builds element by
// element nest to the left, those of list() and the commands to the right.
void flatten(const Expr& chain, std::vector<Expr>& out) {
  if (chain.is(K::comma)) {
    flatten(chain.left(), out);
    flatten(chain.right(), out);
  } else {
    out.push_back(chain);
  }
}

// The elements of a list; nothing when `e` is not a list.
std::optional<std::vector<Expr>> list_elements(const Expr& e) {
  if (!e.is(K::blan)) return std::nullopt;
  std::vector<Expr> elements;
  flatten(e.left(), elements);
  return elements;
}

std::optional<double> real_value(const Expr& e) {
  if (e.is(K::int_)) return e.value();
  if (e.is(K::fract) && e.den() != 0) return e.num() / e.den();
  return std::nullopt;
}

// [x, y] with x real is a point; it is valid when y is real too. Anything else is no point.
std::optional<PlotPoint> point(const Expr& e) {
  std::optional<std::vector<Expr>> pair = list_elements(e);
  if (!pair || pair->size() != 2) return std::nullopt;
  std::optional<double> x = real_value((*pair)[0]);
  if (!x) return std::nullopt;
  std::optional<double> y = real_value((*pair)[1]);
  return PlotPoint{*x, y.value_or(0), y.has_value()};
}

std::optional<PlotCurve> curve(const Expr& e) {
  std::optional<std::vector<Expr>> elements = list_elements(e);
  if (!elements) return std::nullopt;
  PlotCurve points;
  for (const Expr& element : *elements) {
    std::optional<PlotPoint> p = point(element);
    if (!p) return std::nullopt;
    points.push_back(*p);
  }
  return points;
}

// An expression as the results show it, on one line.
std::string written(Workspace& ws, const Expr& e) {
  StringSink sink;
  OutputSink& saved = ws.out();
  ws.set_output(sink);
  write_expr(ws, e);
  ws.set_output(saved);
  std::string text;
  for (char c : sink.text()) {
    if (c == '\n') continue;
    text.push_back(c);
  }
  return text;
}

// Draws the figure on a fresh graphics screen, waits for a key where the picture is seen, and
// goes back to text mode, which saves the picture.
std::optional<Expr> show(Workspace& ws, GraphicsScreen& screen, const PlotFigure& figure) {
  std::optional<std::string> drivers = ws.store.message_text(message::kGraphicsDriverDirectory);
  if (!drivers) return std::nullopt;
  screen.enter(*drivers, !ws.sandboxed);
  render_plot(screen.canvas, figure);
  // The keyboard of batch mode and of the line console is standard input, where no picture is
  // shown: waiting there would only stop the run.
  if (ws.keyboard && !dynamic_cast<StdinKeyboard*>(ws.keyboard)) {
    std::string key;
    ws.keyboard->read_char(key);
  }
  screen.leave();
  return make_var("");
}

std::optional<Expr> plot_draw(Workspace& ws, GraphicsScreen& screen, const Expr& arg) {
  std::vector<Expr> args;
  flatten(arg, args);
  if (args.size() != 4) return std::nullopt;
  std::optional<std::vector<Expr>> functions = list_elements(args[0]);
  std::optional<double> a = real_value(args[1]);
  std::optional<double> b = real_value(args[2]);
  std::optional<std::vector<Expr>> curves = list_elements(args[3]);
  if (!functions || !a || !b || !(*a < *b) || !curves || curves->size() != functions->size()) {
    return std::nullopt;
  }
  PlotFigure figure;
  figure.x = PlotRange{*a, *b};
  for (std::size_t k = 0; k < curves->size(); ++k) {
    std::optional<PlotCurve> c = curve((*curves)[k]);
    if (!c) return std::nullopt;
    figure.curves.push_back(std::move(*c));
    figure.names.push_back(written(ws, (*functions)[k]));
  }
  return show(ws, screen, figure);
}

std::optional<Expr> plot_points(Workspace& ws, GraphicsScreen& screen, const Expr& arg) {
  std::optional<PlotCurve> data = curve(arg);
  if (!data || data->empty()) return std::nullopt;
  PlotFigure figure;
  figure.points = true;
  figure.curves.push_back(std::move(*data));
  figure.x = horizontal_range(figure.curves);
  return show(ws, screen, figure);
}

}  // namespace

void register_plot_builtins(NameRegistry& names, GraphicsScreen& screen) {
  names.add("plot_draw", NameKind::command,
            [&screen](Workspace& ws, const Expr& arg) { return plot_draw(ws, screen, arg); });
  names.add("plot_points", NameKind::command,
            [&screen](Workspace& ws, const Expr& arg) { return plot_points(ws, screen, arg); });
}

}  // namespace qv
