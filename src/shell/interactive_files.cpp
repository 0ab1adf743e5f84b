/*
 * Provides whole-file helpers in which every name goes through resolve_path. Reading accepts only
 * regular files, decodes the text from the given encoding and drops a UTF-8 byte order mark.
 * Writing encodes the text and reports whether every byte reached the file. Copying is a read
 * followed by a write with the default encoding. Each call opens and closes its own file, and a
 * read failure gives nullopt.
 */
#include "shell/interactive_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string_view>

#include "io/channels.h"

namespace qv {

namespace {

// The deleter closes the stream on every return path of read_whole_file, including the read-error
// path.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool file_exists(const std::string& name) {
  // stat succeeds for directories too, so S_ISREG is what makes a directory or a device count as
  // absent.
  struct stat info {};
  return stat(resolve_path(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> read_whole_file(const std::string& name, TextEncoding encoding) {
  if (!file_exists(name)) return std::nullopt;
  FileHandle file(std::fopen(resolve_path(name).c_str(), "rb"));
  if (!file) return std::nullopt;
  std::string text;
  char buffer[8192];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, got);
  // A read error gives nothing rather than a partial text.
  if (std::ferror(file.get())) return std::nullopt;
  // Editors on other systems start UTF-8 files with a byte order mark.
  constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  // The mark is dropped only when reading as UTF-8; in other encodings those bytes stay as text.
  if (encoding == TextEncoding::utf8 && text.starts_with(byte_order_mark)) {
    text.erase(0, byte_order_mark.size());
  }
  return decode_text(text, encoding);
}

bool write_whole_file(const std::string& name, const std::string& text, TextEncoding encoding) {
  // "wb" empties an existing file as soon as it opens, even if the write then fails.
  std::FILE* raw = std::fopen(resolve_path(name).c_str(), "wb");
  if (!raw) return false;
  std::string encoded = encode_text(text, encoding);
  bool written = std::fwrite(encoded.data(), 1, encoded.size(), raw) == encoded.size();
  // fclose can flush data still buffered, so its result counts toward success together with
  // fwrite's.
  return std::fclose(raw) == 0 && written;
}

bool copy_whole_file(const std::string& from, const std::string& to) {
  // An unreadable source gives false, and the target is then neither created nor touched.
  auto text = read_whole_file(from);
  return text && write_whole_file(to, *text);
}

}  // namespace qv
