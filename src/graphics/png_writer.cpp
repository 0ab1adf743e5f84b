// Uses libpng's simplified interface, which reports errors in the image structure instead of
// jumping out of the caller with longjmp.
#include "graphics/png_writer.h"

#include <png.h>

namespace qv {

namespace {

std::string failure(const png_image& image) {
  // libpng leaves the message empty for some failures; then a fixed text stands in as the reason.
  return image.message[0] != '\0' ? image.message : "unknown libpng error";
}

}  // namespace

bool write_png(const std::string& path, const RgbPicture& picture, std::string& reason) {
  // Three bytes per pixel, multiplied as size_t so that large sizes do not overflow int. For
  // example, 640 by 480 needs 921600 bytes.
  std::size_t expected =
      static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 3;
  if (picture.width <= 0 || picture.height <= 0 || picture.rgb.size() != expected) {
    reason = "the picture's size does not match its pixels";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 lets libpng take the packed stride from the width and the format; on
  // failure, the image's internal state is released before returning.
  if (!png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr)) {
    reason = failure(image);
    png_image_free(&image);
    return false;
  }
  return true;
}

std::optional<RgbPicture> read_png(const std::string& path, std::string& reason) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    reason = failure(image);
    png_image_free(&image);
    return std::nullopt;
  }
  // Setting the format after begin_read asks libpng to convert any PNG colour type to 8-bit RGB in
  // finish_read, and PNG_IMAGE_SIZE sizes the buffer for that format.
  image.format = PNG_FORMAT_RGB;
  RgbPicture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
    reason = failure(image);
    png_image_free(&image);
    return std::nullopt;
  }
  return picture;
}

}  // namespace qv
