/*
 * Checks the conversion between UTF-8 and code page 437 bytes in both directions. Characters map
 * to their code page byte or a look-alike, and characters with no equivalent become '?'. Malformed
 * UTF-8 is kept byte for byte. Line sources, the stdin keyboard and stream sinks apply the same
 * conversion where text enters or leaves, while lines, keys and columns are counted in characters.
 */
#include "io/text_encoding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "io/channels.h"
#include "io/stdin_keyboard.h"

namespace qv {
namespace {

// One pair of equivalent texts, used in both directions.
struct Row {
  const char* what;
  std::string utf8;
  std::string cp437;
};

TEST(TextEncoding, Utf8ReadsAsCodePage437) {
  // Malformed sequences below (cut off, overlong, surrogate, beyond Unicode, stray byte) pass
  // through unchanged, so a lone 0xE3 stays code page pi.
  const Row rows[] = {
      {"ASCII and control bytes stay", "x := 1\t\r", "x := 1\t\r"},
      {"pi, root, integral", "\xCF\x80 \xE2\x88\x9A \xE2\x88\xAB", "\xE3 \xFB \xF4"},
      {"accented letters", "\xC3\xA9t\xC3\xA9", "\x82t\x82"},
      {"look-alike: Greek beta", "\xCE\xB2", "\xE1"},
      {"no such character: euro sign", "\xE2\x82\xAC", "?"},
      {"four-byte character", "\xF0\x9F\x98\x80", "?"},
      {"a lone code page 437 byte", "\xE3 x", "\xE3 x"},
      {"a lead byte cut off by the end", "a\xE2\x82", "a\xE2\x82"},
      {"a lead byte before ASCII",
       "\xC3"
       "A",
       "\xC3"
       "A"},
      {"overlong form of /", "\xC0\xAF", "\xC0\xAF"},
      {"surrogate", "\xED\xA0\x80", "\xED\xA0\x80"},
      {"beyond Unicode", "\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},
      {"stray continuation byte", "\x80", "\x80"},
  };
  for (const Row& row : rows) EXPECT_EQ(utf8_to_cp437(row.utf8), row.cp437) << row.what;
}

TEST(TextEncoding, CodePage437WritesAsUtf8) {
  const Row rows[] = {
      {"ASCII", "a\tb\n", "a\tb\n"},
      {"pi and root", "\xCF\x80 \xE2\x88\x9A", "\xE3 \xFB"},
      {"the integral's top half is the integral", "\xE2\x88\xAB", "\xF4"},
      {"box drawing", "\xE2\x94\x80", "\xC4"},
  };
  // The integral's top half, 0xF4, is written as the whole integral sign.
  for (const Row& row : rows) EXPECT_EQ(cp437_to_utf8(row.cp437), row.utf8) << row.what;
}

// Every byte survives the way out to a UTF-8 file and back in.
TEST(TextEncoding, EveryByteRoundTrips) {
  // Byte 0 is left out of the loop.
  for (int byte = 1; byte < 256; ++byte) {
    std::string text(1, static_cast<char>(byte));
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(text)), text) << byte;
  }
}

// Arbitrary bytes read as UTF-8 never give more characters than bytes, and what they give
// writes out and reads back unchanged.
TEST(TextEncoding, ArbitraryBytesDecodeStably) {
  // A fixed seed makes every run test the same strings of 0 to 15 bytes.
  std::mt19937 random(20260101u);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int trial = 0; trial < 2000; ++trial) {
    std::string bytes(static_cast<std::size_t>(byte(random) % 16), '\0');
    for (char& c : bytes) c = static_cast<char>(byte(random));
    std::string decoded = utf8_to_cp437(bytes);
    EXPECT_LE(decoded.size(), bytes.size());
    EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(decoded)), decoded);
  }
}

TEST(TextEncoding, CharactersOfALineEditor) {
  // Superscript two becomes 0xFD and the euro sign '?'.
  EXPECT_EQ(characters_to_cp437(U"\u03C0r\u00B2 \u20AC"), "\xE3r\xFD ?");
  EXPECT_EQ(cp437_to_characters("\xE3r"), U"\u03C0r");
  EXPECT_EQ(utf8_character("\xCF\x80"), U'\u03C0');
  EXPECT_EQ(utf8_character("a"), U'a');
  // A cut-off or overlong sequence is not one character.
  EXPECT_EQ(utf8_character("\xCF"), std::nullopt);
  EXPECT_EQ(utf8_character("\xC0\xAF"), std::nullopt);
}

// A stream in memory, closed with the object.
class MemoryStream {
 public:
  explicit MemoryStream(std::string text)
      : text_(std::move(text)), stream_(fmemopen(text_.data(), text_.size(), "r")) {}
  ~MemoryStream() { std::fclose(stream_); }
  MemoryStream(const MemoryStream&) = delete;
  // Copies are deleted so that no two objects close one stream.
  MemoryStream& operator=(const MemoryStream&) = delete;
  std::FILE* get() { return stream_; }

 private:
  std::string text_;
  std::FILE* stream_;
};

TEST(TextEncoding, LinesOfAUtf8StreamAreDecodedAndCounted) {
  // The carriage return before the newline is dropped along with it.
  MemoryStream stream("\xEF\xBB\xBFx := \xCF\x80\r\n\xEF\xBB\xBFy\n");
  auto lines = FileLineSource::borrow(stream.get(), TextEncoding::utf8);
  std::string line;
  ASSERT_TRUE(lines->read_line(line));
  EXPECT_EQ(line, "x := \xE3");  // the byte order mark of the first line is dropped
  EXPECT_EQ(lines->line_number(), 1);
  ASSERT_TRUE(lines->read_line(line));
  EXPECT_EQ(line, "?y");  // anywhere else it is a character code page 437 lacks
  EXPECT_EQ(lines->line_number(), 2);
  EXPECT_FALSE(lines->read_line(line));
}

TEST(TextEncoding, Cp437StreamsKeepTheirBytes) {
  MemoryStream stream("\xEF\xBB\xBF\xE3\n");
  auto lines = FileLineSource::borrow(stream.get(), TextEncoding::cp437);
  std::string line;
  ASSERT_TRUE(lines->read_line(line));
  EXPECT_EQ(line, "\xEF\xBB\xBF\xE3");
}

TEST(TextEncoding, KeyboardReadsOneCharacterPerKey) {
  // Split literals keep a hex escape from swallowing the letter after it, as "\xE2b" would.
  MemoryStream stream(
      "\xCF\x80"
      "a\xE2"
      "b\xCF\x80 line\n");
  StdinKeyboard keyboard(stream.get());
  keyboard.set_encoding(TextEncoding::utf8);
  std::string key;
  // 0xE2 followed by 'b' is no valid sequence, so it comes back as one raw byte.
  const char* expected[] = {"\xE3", "a", "\xE2", "b"};
  for (const char* e : expected) {
    ASSERT_TRUE(keyboard.read_char(key));
    EXPECT_EQ(key, e);
  }
  ASSERT_TRUE(keyboard.read_line(key));
  EXPECT_EQ(key, "\xE3 line");
}

TEST(TextEncoding, StreamSinkWritesItsEncodingButCountsCharacters) {
  char* buffer = nullptr;
  std::size_t size = 0;
  std::FILE* memory = open_memstream(&buffer, &size);
  ASSERT_NE(memory, nullptr);
  {
    StreamSink sink(memory, false, TextEncoding::utf8);
    sink.write("\xE3 = \xFB");
    // The column counts 5 characters, although 9 bytes are written.
    EXPECT_EQ(sink.column(), 5);
    sink.flush();
  }
  std::fclose(memory);
  // open_memstream sets buffer and size when the stream is closed, and the buffer is then the
  // caller's to free.
  EXPECT_EQ(std::string(buffer, size), "\xCF\x80 = \xE2\x88\x9A");
  std::free(buffer);
}

}  // namespace
}  // namespace qv
