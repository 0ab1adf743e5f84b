// Byte channels: where statements are read from and where text is written to. All file access
// of the language goes through here; text is 8-bit code page 437 bytes inside, and files hold
// it in the encoding they are opened with.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "io/text_encoding.h"

namespace qv {

// A place text is written to. It keeps the column of its current line, which the notation
// writer's line breaking reads.
class OutputSink {
 public:
  virtual ~OutputSink() = default;
  void write(std::string_view text);
  // Characters written since the last line end.
  int column() const { return column_; }
  virtual void flush() {}
  // True once a write to the underlying device has failed.
  bool failed() const { return failed_; }

 protected:
  virtual void put(std::string_view text) = 0;
  void mark_failed() { failed_ = true; }

 private:
  int column_ = 0;
  bool failed_ = false;
};

// Writes to an open C stream (the terminal's standard output, or a file it owns) in an
// encoding.
class StreamSink : public OutputSink {
 public:
  explicit StreamSink(std::FILE* stream, bool owns = false,
                      TextEncoding encoding = TextEncoding::cp437)
      : stream_(stream), owns_(owns), encoding_(encoding) {}
  ~StreamSink() override;
  void flush() override;
  // Closes an owned file; reports whether everything reached it.
  bool close();
  // For text written from now on (standard output learns it from the settings).
  void set_encoding(TextEncoding encoding) { encoding_ = encoding; }

 protected:
  void put(std::string_view text) override;

 private:
  std::FILE* stream_;
  bool owns_;
  TextEncoding encoding_;
};

// Collects text in memory (tests, and output captured for a window).
class StringSink : public OutputSink {
 public:
  const std::string& text() const { return text_; }
  void clear_text() { text_.clear(); }

 protected:
  void put(std::string_view text) override { text_.append(text); }

 private:
  std::string text_;
};

// Keeps nothing: for output nobody is to see (the autorun file's echo when the results go to
// the screen).
class DiscardSink : public OutputSink {
 protected:
  void put(std::string_view) override {}
};

// A source of lines: a statement file, a library file, or text in memory.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // Reads the next line without its line end (a CR before the LF is dropped too); false when
  // the input is exhausted.
  virtual bool read_line(std::string& line) = 0;
  // True when no byte is left to read.
  virtual bool at_end() = 0;
  // The number of the line read last; 0 before the first.
  int line_number() const { return line_number_; }

 protected:
  int line_number_ = 0;
};

class StringLineSource : public LineSource {
 public:
  explicit StringLineSource(std::string text) : text_(std::move(text)) {}
  bool read_line(std::string& line) override;
  bool at_end() override { return pos_ >= text_.size(); }

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

// Lines of a file, or of a stream such as standard input, decoded from their encoding. A UTF-8
// byte order mark at the start is not part of the text.
class FileLineSource : public LineSource {
 public:
  ~FileLineSource() override;
  // Opens a file for reading; on failure returns null and sets `reason` to why.
  static std::unique_ptr<FileLineSource> open(const std::string& path, std::string& reason,
                                              TextEncoding encoding = TextEncoding::cp437);
  // Reads an open stream without closing it at the end.
  static std::unique_ptr<FileLineSource> borrow(std::FILE* stream, TextEncoding encoding);
  bool read_line(std::string& line) override;
  bool at_end() override;

 private:
  FileLineSource(std::FILE* stream, bool owns, TextEncoding encoding)
      : stream_(stream), owns_(owns), encoding_(encoding) {}
  std::FILE* stream_;
  bool owns_;
  TextEncoding encoding_;
};

// Reads one line of a C stream without its line end (a CR before the LF is dropped too); false
// at the end of the stream.
bool read_line_from(std::FILE* stream, std::string& line);

// Creates or empties a file for writing; null with `reason` set on failure.
std::unique_ptr<StreamSink> create_file_sink(const std::string& path, std::string& reason,
                                             TextEncoding encoding = TextEncoding::cp437);

// Maps DOS separators to '/', then opens by the exact name or, failing that, by a
// case-insensitive match in the file's directory. Returns the path to use (possibly unchanged
// when nothing matches).
std::string resolve_path(const std::string& path);

}  // namespace qv
