// Whole-file reads, writes and copies for the file commands of the interactive shell. Names
// may use DOS separators and a different case, as everywhere.
#pragma once

#include <optional>
#include <string>

namespace qv {

bool file_exists(const std::string& name);
// The whole content of a file; nothing when it cannot be read.
std::optional<std::string> read_whole_file(const std::string& name);
// Writes `text` as the whole new content of a file; false when not all of it got there.
bool write_whole_file(const std::string& name, const std::string& text);
bool copy_whole_file(const std::string& from, const std::string& to);

}  // namespace qv
