// Everything one running program holds: the store, the current input and output, the random
// generator and the hooks that later subsystems plug in. Passed explicitly; tests build as
// many independent workspaces as they like.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "io/channels.h"
#include "io/keyboard.h"
#include "model/graphics_device.h"
#include "model/name_registry.h"
#include "model/store.h"

namespace qv {

class Workspace {
 public:
  // `screen` receives output whenever no file has been made current; it must outlive the
  // workspace.
  explicit Workspace(OutputSink& screen) : screen_(&screen), out_(&screen) {}
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  Store store;

  // The current output: the screen, or a file made current by the runner or by openfile.
  OutputSink& out() { return *out_; }
  OutputSink& screen() { return *screen_; }
  void set_output(OutputSink& sink) { out_ = &sink; }
  void output_to_screen() { out_ = screen_; }
  void write(std::string_view text) { out_->write(text); }
  // Writes numbered text `number` if the settings hold it; returns whether they did.
  bool write_message(int number);

  // set_value with the refusal of a number key: writes message 44 and stores nothing.
  void set_value(const Expr& key, const Expr& value);

  // The next value of the pseudo-random generator as an unsigned 32-bit integer.
  std::uint32_t next_random() { return static_cast<std::uint32_t>(random_()); }
  void seed_random(std::uint32_t seed) { random_.seed(seed); }

  // The file opened by openfile while it is open; closefile closes it.
  std::unique_ptr<OutputSink> outfile;

  // The names with a meaning of their own, registered by the layers that give it.
  NameRegistry names;

  // The graphics screen that graph, the drawing built-ins and the graphics queries work on;
  // none when the program has no graphics (it then stays in text mode).
  GraphicsDevice* graphics = nullptr;

  // Where readchar and readline read from; none means nothing can be read.
  Keyboard* keyboard = nullptr;

  // No files are created and no commands run: openfile and system stay unevaluated. For runs
  // of untrusted statement text (the fuzzers).
  bool sandboxed = false;

  // Notices of the parser are written only for statements the user runs, not while a library
  // or readfile file is read.
  bool notices_enabled = false;

  // Loads the library file of a function name (installed by the library loader); the default
  // finds nothing.
  std::function<void(Workspace&, const std::string&)> load_library;

  // Loads the library file of `name` the first time it is asked for in a run, found or not.
  void autoload_library(const std::string& name);

  // Results the simplifier keeps between statements so that it does not repeat work
  // (simplify/remembered.h); only it knows their type.
  std::shared_ptr<void> remembered;

 private:
  OutputSink* screen_;
  OutputSink* out_;
  std::mt19937 random_{20260101u};
};

}  // namespace qv
