// Fuzz target: the encodings of text outside the program. Any bytes read as UTF-8 give code
// page 437 text that survives the trip out and back in unchanged, and the line console's
// characters give back the bytes they were made from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "io/text_encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string held = qv::decode_text(bytes, qv::TextEncoding::utf8);
  std::string written = qv::encode_text(held, qv::TextEncoding::utf8);
  if (qv::decode_text(written, qv::TextEncoding::utf8) != held) std::abort();
  if (qv::characters_to_cp437(qv::cp437_to_characters(held)) != held) std::abort();
  for (std::size_t i = 0; i < size; ++i) {
    int length = qv::utf8_sequence_length(data[i]);
    if (length < 0 || length > 4) std::abort();
    if (length > 0 && i + static_cast<std::size_t>(length) <= size) {
      qv::utf8_character(bytes.substr(i, static_cast<std::size_t>(length)));
    }
  }
  return 0;
}
