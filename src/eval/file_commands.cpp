#include "eval/file_commands.h"

#include <cstdlib>
#include <memory>

#include "io/channels.h"

namespace qv {

namespace {

// Closes the file of openfile, if one is open; false when not all output reached it.
bool close_outfile(Workspace& ws) {
  if (!ws.outfile) return true;
  if (&ws.out() == ws.outfile.get()) ws.output_to_screen();
  ws.outfile->flush();
  bool complete = !ws.outfile->failed();
  if (auto* file = dynamic_cast<StreamSink*>(ws.outfile.get()))
    complete = file->close() && complete;
  ws.outfile.reset();
  return complete;
}

// openfile(F): everything written from now on, echo lines included, goes to F.
Expr openfile(Workspace& ws, const std::string& path) {
  // Flushed first, so reopening the same file does not get the old file's last text after
  // the new one is emptied.
  if (ws.outfile) ws.outfile->flush();
  std::string reason;
  std::unique_ptr<StreamSink> file = create_file_sink(path, reason, ws.store.preferences.encoding);
  if (!file) {
    // Output stays where it was and the call stays unevaluated.
    ws.write("openfile: cannot create \"" + path + "\": " + reason + "\n");
    return Expr();
  }
  // A second openfile closes the first.
  if (!close_outfile(ws)) ws.write("openfile: not all output reached the previous file\n");
  ws.outfile = std::move(file);
  ws.set_output(*ws.outfile);
  return make_var("");
}

// closefile(S): the screen becomes the current output, also when another file was current
// before openfile. S is not used.
Expr closefile(Workspace& ws) {
  bool complete = close_outfile(ws);
  ws.output_to_screen();
  if (!complete) ws.write("closefile: not all output reached the file\n");
  return make_var("done");
}

// system(C): runs C with the system's shell and waits for it.
Expr system_command(Workspace& ws, const std::string& command) {
  // Text written so far comes before anything the command writes.
  ws.out().flush();
  ws.screen().flush();
  // The command's own success is its business; the statement's job is to have run it.
  [[maybe_unused]] int status = std::system(command.c_str());
  return make_var("done");
}

}  // namespace

Expr openfile_command(Workspace& ws, const Expr& arg) {
  if (!arg.is(ExprKind::string) || ws.sandboxed) return Expr();
  return openfile(ws, arg.name());
}

Expr closefile_command(Workspace& ws, const Expr& arg) {
  return arg.is(ExprKind::string) ? closefile(ws) : Expr();
}

Expr system_call_command(Workspace& ws, const Expr& arg) {
  if (!arg.is(ExprKind::string) || ws.sandboxed) return Expr();
  return system_command(ws, arg.name());
}

}  // namespace qv
