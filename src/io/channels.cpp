/*
 * Carries text between the language and files, streams or memory. Every write goes through
 * OutputSink::write, which updates the column before the subclass's put stores or sends the bytes.
 * StreamSink re-encodes non-ASCII text from code page 437 and records any failed write, flush or
 * close, to be reported later. Line sources split input at '\n' and drop a trailing CR;
 * FileLineSource also turns UTF-8 lines into code page 437. File names go through resolve_path
 * before they are opened or created, so a name in the wrong case can still find its file.
 */
#include "io/channels.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qv {

// The column counts bytes since the last '\n' and is updated before put, so it moves on even when
// the device fails. For example, "ab\ncd" leaves the column at 2.
void OutputSink::write(std::string_view text) {
  for (char c : text) {
    if (c == '\n') {
      column_ = 0;
    } else {
      ++column_;
    }
  }
  put(text);
}

StreamSink::~StreamSink() { close(); }

void StreamSink::put(std::string_view text) {
  if (!stream_) return;
  // Text in ASCII, nearly all of it, is the same in every encoding: written without a copy.
  auto beyond_ascii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
  std::string encoded;
  // Code page 437 is the internal form and passes through unchanged. The encoded copy is declared
  // outside the if because text refers to it until the write.
  if (encoding_ != TextEncoding::cp437 && std::any_of(text.begin(), text.end(), beyond_ascii)) {
    encoded = encode_text(text, encoding_);
    text = encoded;
  }
  // A short write marks the sink failed, but later writes are still tried.
  if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) mark_failed();
}

void StreamSink::flush() {
  if (stream_ && std::fflush(stream_) != 0) mark_failed();
}

bool StreamSink::close() {
  // Closing again, as the destructor does after an explicit close, only reports earlier failures.
  if (!stream_) return !failed();
  bool ok = std::fflush(stream_) == 0;
  // A borrowed stream such as standard output is flushed but stays open.
  if (owns_ && std::fclose(stream_) != 0) ok = false;
  stream_ = nullptr;
  if (!ok) mark_failed();
  return !failed();
}

bool StringLineSource::read_line(std::string& line) {
  if (pos_ >= text_.size()) return false;
  std::size_t end = text_.find('\n', pos_);
  if (end == std::string::npos) end = text_.size();
  line.assign(text_, pos_, end - pos_);
  // The position moves past the '\n'; a last line without one stops at the end, so at_end becomes
  // true. For "a\nb", the first read gives "a" with pos 2, and the second gives "b" with pos 3.
  pos_ = end < text_.size() ? end + 1 : end;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  ++line_number_;
  return true;
}

FileLineSource::~FileLineSource() {
  if (stream_ && owns_) std::fclose(stream_);
}

std::unique_ptr<FileLineSource> FileLineSource::open(const std::string& path, std::string& reason,
                                                     TextEncoding encoding) {
  std::string resolved = resolve_path(path);
  struct stat info {};
  // A directory is refused with its own reason before fopen is tried.
  if (stat(resolved.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    reason = "it is a directory";
    return nullptr;
  }
  std::FILE* stream = std::fopen(resolved.c_str(), "rb");
  if (!stream) {
    reason = std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<FileLineSource>(new FileLineSource(stream, true, encoding));
}

std::unique_ptr<FileLineSource> FileLineSource::borrow(std::FILE* stream, TextEncoding encoding) {
  return std::unique_ptr<FileLineSource>(new FileLineSource(stream, false, encoding));
}

bool read_line_from(std::FILE* stream, std::string& line) {
  line.clear();
  // False only when no byte at all is left; a final line without '\n' is still returned.
  int c = std::getc(stream);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    line.push_back(static_cast<char>(c));
    c = std::getc(stream);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool FileLineSource::read_line(std::string& line) {
  if (!read_line_from(stream_, line)) return false;
  ++line_number_;
  if (encoding_ == TextEncoding::utf8) {
    // Editors on other systems start UTF-8 files with a byte order mark.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    // Only the first line can carry the byte order mark, and it is removed before decoding.
    if (line_number_ == 1 && line.starts_with(byte_order_mark))
      line.erase(0, byte_order_mark.size());
    line = utf8_to_cp437(line);
  }
  return true;
}

bool FileLineSource::at_end() {
  // Peeks one byte and pushes it back, so the next read_line still sees it.
  int c = std::getc(stream_);
  if (c == EOF) return true;
  std::ungetc(c, stream_);
  return false;
}

std::unique_ptr<StreamSink> create_file_sink(const std::string& path, std::string& reason,
                                             TextEncoding encoding) {
  std::string resolved = resolve_path(path);
  std::FILE* stream = std::fopen(resolved.c_str(), "wb");
  if (!stream) {
    reason = std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<StreamSink>(stream, true, encoding);
}

std::string resolve_path(const std::string& path) {
  std::string p = path;
  for (char& c : p) {
    if (c == '\\') c = '/';
  }
  struct stat info {};
  // An empty path, or one that exists as written, is returned without scanning any directory.
  if (p.empty() || stat(p.c_str(), &info) == 0) return p;
  std::size_t slash = p.rfind('/');
  // Only the last part of the path is matched without regard to case: "a/b/c" searches "a/b" for
  // "c", "x" searches ".", and "/x" searches "/".
  std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
  std::string leaf = slash == std::string::npos ? p : p.substr(slash + 1);
  DIR* d = opendir(dir.c_str());
  if (!d) return p;
  std::string found;
  while (dirent* entry = readdir(d)) {
    if (strcasecmp(entry->d_name, leaf.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  closedir(d);
  if (found.empty()) return p;
  // The first match in readdir's order wins when several names differ only in case.
  return slash == std::string::npos ? found : p.substr(0, slash + 1) + found;
}

}  // namespace qv
