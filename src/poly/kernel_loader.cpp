// Loads the kernel's libraries on the first call of one of their functions and points every
// entry of kernel_trampolines.S at its function.
#include <dlfcn.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>

extern "C" {
__attribute__((visibility("hidden"))) extern void* qv_kernel_slots[];
__attribute__((visibility("hidden"))) extern void* qv_kernel_slots_end[];
__attribute__((visibility("hidden"))) void* qv_load_kernel_functions(void** slot) noexcept;
}

namespace {

constexpr const char* kFunctionNames[] = {
#define QV_KERNEL_FUNCTION(name) #name,
#include "poly/kernel_functions.def"
#undef QV_KERNEL_FUNCTION
};

// The program cannot go on without its kernel, and the call has no way to fail: say why and stop,
// as the loader would at start-up.
[[noreturn]] void cannot_load(const char* what, const char* detail) {
  std::fprintf(stderr, "qorvanel: cannot load the polynomial kernel: %s: %s\n", what,
               detail != nullptr ? detail : "unknown error");
  std::_Exit(EXIT_FAILURE);
}

void load_every_function() {
  auto slots = static_cast<std::size_t>(qv_kernel_slots_end - qv_kernel_slots);
  if (slots != std::size(kFunctionNames)) cannot_load("entries", "do not match the names");
  // arb's library needs FLINT's and GMP's, and a lookup through its handle searches them too.
  void* library = dlopen(QV_KERNEL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) cannot_load(QV_KERNEL_LIBRARY, dlerror());
  for (std::size_t i = 0; i < slots; ++i) {
    void* function = dlsym(library, kFunctionNames[i]);
    if (function == nullptr) cannot_load(kFunctionNames[i], dlerror());
    qv_kernel_slots[i] = function;
  }
}

}  // namespace

void* qv_load_kernel_functions(void** slot) noexcept {
  static std::once_flag loaded;
  std::call_once(loaded, load_every_function);
  return *slot;
}
