// Whole-file reads, writes and copies for the file commands of the interactive shell. Names
// may use DOS separators and a different case, as everywhere.
#pragma once

#include <optional>
#include <string>

#include "io/text_encoding.h"

namespace qv {

bool file_exists(const std::string& name);
// The whole content of a file, decoded from `encoding`; nothing when it cannot be read.
std::optional<std::string> read_whole_file(const std::string& name,
                                           TextEncoding encoding = TextEncoding::cp437);
// Writes `text` as the whole new content of a file, encoded in `encoding`; false when not all
// of it got there.
bool write_whole_file(const std::string& name, const std::string& text,
                      TextEncoding encoding = TextEncoding::cp437);
// A byte for byte copy.
bool copy_whole_file(const std::string& from, const std::string& to);

}  // namespace qv
