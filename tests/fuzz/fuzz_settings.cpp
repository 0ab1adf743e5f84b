// Fuzz target: the settings loader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/store.h"
#include "shell/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::Store store;
  qv::StringLineSource input(std::string(reinterpret_cast<const char*>(data), size));
  qv::load_settings(store, input, "fuzz.ini");
  return 0;
}
