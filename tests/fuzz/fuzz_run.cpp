// Fuzz target: a whole batch run of a statement file on a fresh workspace with the shipped
// settings, built-ins and library, with a bound on time and memory per input.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

#include "eval/language.h"
#include "eval/statement_runner.h"
#include "model/workspace.h"
#include "runtime/faults.h"
#include "runtime/message_numbers.h"
#include "shell/settings.h"

namespace {

// Keeps asking for a user break once the run has had its time, so an endless loop ends.
class Watchdog {
 public:
  Watchdog()
      : thread_([this] {
          auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
          while (!done_.load()) {
            if (std::chrono::steady_clock::now() > deadline) qv::request_user_break();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
        }) {}
  ~Watchdog() {
    done_.store(true);
    thread_.join();
    qv::clear_user_break();
  }

 private:
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::StringSink screen;
  qv::Workspace ws(screen);
  if (qv::loadsettings(ws.store, QV_SOURCE_DIR "/Qorvanel.ini")) return 0;
  ws.store.add_message(qv::message::kLibraryDirectory, QV_SOURCE_DIR "/lib/");
  qv::install_language(ws);
  ws.sandboxed = true;
  qv::set_node_byte_limit(qv::node_bytes_in_use() + (std::size_t{256} << 20));
  {
    Watchdog watchdog;
    qv::StringLineSource input(std::string(reinterpret_cast<const char*>(data), size));
    qv::run_statements(ws, input);
  }
  qv::set_node_byte_limit(0);
  return 0;
}
