// A workspace set up as the program sets up its own: the language's names, the library loader
// and a graphics screen.
#pragma once

#include "eval/language.h"
#include "graphics/graphics_language.h"
#include "graphics/graphics_screen.h"
#include "io/channels.h"
#include "model/workspace.h"

namespace qv {

class LanguageWorkspace : public Workspace {
 public:
  explicit LanguageWorkspace(OutputSink& screen) : Workspace(screen) {
    install_language(*this);
    install_graphics(*this, graphics_screen);
  }

  GraphicsScreen graphics_screen;
};

}  // namespace qv
