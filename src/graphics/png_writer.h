// Pictures as PNG files (libpng), and reading one back as plain pixels for comparisons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// Rows of R, G, B bytes, top row first.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// Writes the picture as an 8-bit RGB PNG file; false with `reason` set on failure.
bool write_png(const std::string& path, const RgbPicture& picture, std::string& reason);

// Reads any PNG file as 8-bit RGB; nothing with `reason` set when it cannot be read.
std::optional<RgbPicture> read_png(const std::string& path, std::string& reason);

}  // namespace qv
