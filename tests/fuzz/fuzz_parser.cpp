// Fuzz target: statement text through the reader (continuation, tokens, grammar, messages).
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/workspace.h"
#include "parser/read_statement.h"
#include "runtime/faults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::StringSink screen;
  qv::Workspace ws(screen);
  ws.store.comma2.push_back(",");
  for (int code : {21, 23, 25, 31, 32, 33, 34, 36}) ws.store.add_message(code, "m");
  ws.notices_enabled = true;
  if (size > 0 && data[0] % 2 == 0) ws.store.set_system_value("lowercase", qv::make_var("on"));
  qv::StringLineSource input(std::string(reinterpret_cast<const char*>(data), size));
  while (!input.at_end()) {
    try {
      qv::read_statement(ws, input);
    } catch (const qv::RuntimeFault&) {
      // deep nesting ends the statement; reading goes on
    }
  }
  return 0;
}
