/*
 * Builds the menu bar once in a function-local static and hands the same vector to every caller.
 * Each entry gives a title's column, its name and its items. Input, Run and Output have no items.
 */
#include "shell/interactive_menu.h"

namespace qv {

const std::vector<Curtain>& program_menu() {
  // The static is built on the first call only, and C++ makes that first initialisation run once
  // even with concurrent callers.
  static const std::vector<Curtain> menu = {
      {2, "File", {"Open", "New", "save Input", "Save output", "DOS shell", "Exit"}},
      {8, "Input", {}},
      {15, "Run", {}},
      {20, "Output", {}},
      {28,
       "Color",
       {"Menu line", "Input window", "input Border", "output Window", "Output border",
        "Status line"}},
      {52,
       "Help",
       {"Contents", "Brief", "Edit", "copY & paste", "Data", "Function", "Procedure & rule",
        "eqUation", "Array & list", "eXpression", "commenT", "eValuate", "assigN", "cOnditional",
        "Loop", "sWitch", "Read & write", "Sequence", "lIbrary"}},
      {58,
       "Example",
       {"Calculate", "Simplify", "assUme", "comparE", "deFine", "Limit", "Differentiate",
        "Integrate", "sOlve", "suM", "Vector", "stAtistics", "Table", "conveRt", "Get parts",
        "dataBase", "learN", "draW", "Plot"}},
      {67, "Keyword", {"Topic", "Alphabetical order", "Index", "Library index"}},
  };
  // The reference stays valid for the rest of the program's run.
  return menu;
}

}  // namespace qv
