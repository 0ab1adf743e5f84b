# The graphics canvas, its fonts, its PNG files and its pictures for the terminal.
target_sources(qorvanel_core PRIVATE
  src/platform/canvas.cpp
  src/platform/canvas_arcs.cpp
  src/platform/canvas_screen.cpp
  src/platform/canvas_text.cpp
  src/platform/font_8x8.cpp
  src/platform/font_hershey.cpp
  src/platform/graphics_picture.cpp
  src/platform/png_writer.cpp
)

find_package(PNG REQUIRED)
target_link_libraries(qorvanel_core PUBLIC PNG::PNG)

find_package(PkgConfig REQUIRED)
pkg_check_modules(SIXEL REQUIRED IMPORTED_TARGET libsixel)
target_link_libraries(qorvanel_core PUBLIC PkgConfig::SIXEL)
