// Fuzz target: the command line. The input is split at NUL bytes into the arguments after the
// program's name; whatever they are, the parser gives options or the way to exit, nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "shell/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"qorvanel"};
  std::string word;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      words.push_back(word);
      word.clear();
    } else {
      word.push_back(static_cast<char>(data[i]));
    }
  }
  if (!word.empty()) words.push_back(word);
  std::vector<const char*> argv;
  for (const std::string& w : words) argv.push_back(w.c_str());
  argv.push_back(nullptr);
  auto parsed = qv::parse_command_line(static_cast<int>(words.size()), argv.data());
  // Only --help and --version end well; anything else that ends the program is a usage error.
  if (const auto* exit = std::get_if<qv::CommandLineExit>(&parsed)) {
    if (exit->status != 0 && exit->status != qv::kExitUsage) std::abort();
  }
  return 0;
}
