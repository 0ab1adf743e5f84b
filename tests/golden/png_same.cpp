// Compares the pixels of two PNG files: png_same EXPECTED ACTUAL. Exit status 0 when every
// pixel is the same colour; otherwise it says where the pictures first differ.
#include <cstdio>
#include <string>

#include "graphics/png_writer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: png_same EXPECTED ACTUAL\n");
    return 2;
  }
  std::string reason;
  auto expected = qv::read_png(argv[1], reason);
  if (!expected) {
    std::fprintf(stderr, "cannot read %s: %s\n", argv[1], reason.c_str());
    return 2;
  }
  auto actual = qv::read_png(argv[2], reason);
  if (!actual) {
    std::fprintf(stderr, "cannot read %s: %s\n", argv[2], reason.c_str());
    return 2;
  }
  if (expected->width != actual->width || expected->height != actual->height) {
    std::printf("picture is %d x %d, expected %d x %d\n", actual->width, actual->height,
                expected->width, expected->height);
    return 1;
  }
  long differing = 0;
  long first = -1;
  for (std::size_t i = 0; i < expected->rgb.size(); i += 3) {
    bool same = expected->rgb[i] == actual->rgb[i] && expected->rgb[i + 1] == actual->rgb[i + 1] &&
                expected->rgb[i + 2] == actual->rgb[i + 2];
    if (same) continue;
    if (first < 0) first = static_cast<long>(i / 3);
    ++differing;
  }
  if (differing == 0) return 0;
  std::printf("%ld pixels differ, the first at x %ld, y %ld\n", differing, first % expected->width,
              first / expected->width);
  return 1;
}
