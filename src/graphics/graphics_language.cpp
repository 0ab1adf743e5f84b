#include "graphics/graphics_language.h"

#include <optional>
#include <string>

#include "graphics/drawing_builtins.h"
#include "graphics/plot_builtins.h"
#include "runtime/message_numbers.h"

namespace qv {

namespace {

// graph enters graphics mode with the driver directory of text 86; without that text the
// statement is an ordinary symbol.
std::optional<Expr> graph_statement(Workspace& ws, GraphicsScreen& screen) {
  std::optional<std::string> drivers = ws.store.message_text(message::kGraphicsDriverDirectory);
  if (!drivers) return std::nullopt;
  screen.enter(*drivers, !ws.sandboxed);
  return make_var("");
}

// Outside graphics mode there is no graphics screen to clear.
std::optional<Expr> cleardevice_statement(GraphicsScreen& screen) {
  if (screen.on()) screen.canvas.cleardevice();
  return make_var("");
}

// The queries read the screen's state whenever they are simplified.
void register_query(NameRegistry& names, const char* name, GraphicsScreen& screen,
                    int (Canvas::*read)() const) {
  names.add(name, NameKind::query, [&screen, read](Workspace&, const Expr&) {
    return std::optional<Expr>(make_int((screen.canvas.*read)()));
  });
}

}  // namespace

void install_graphics(Workspace& ws, GraphicsScreen& screen) {
  ws.graphics = &screen;
  NameRegistry& names = ws.names;
  names.add("graph", NameKind::keyword_symbol,
            [&screen](Workspace& w, const Expr&) { return graph_statement(w, screen); });
  names.add("cleardevice", NameKind::keyword_symbol,
            [&screen](Workspace&, const Expr&) { return cleardevice_statement(screen); });
  register_drawing_builtins(names, screen);
  register_plot_builtins(names, screen);
  register_query(names, "getmaxx", screen, &Canvas::getmaxx);
  register_query(names, "getmaxy", screen, &Canvas::getmaxy);
  register_query(names, "getx", screen, &Canvas::getx);
  register_query(names, "gety", screen, &Canvas::gety);
  register_query(names, "getbkcolor", screen, &Canvas::getbkcolor);
  register_query(names, "getcolor", screen, &Canvas::getcolor);
}

}  // namespace qv
