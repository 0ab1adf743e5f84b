target_sources(unit_tests PRIVATE
  unit/canvas/canvas_test.cpp
  unit/canvas/canvas_version_test.cpp
  unit/canvas/fonts_test.cpp
  unit/canvas/graphics_picture_test.cpp
  unit/canvas/graphics_statements_test.cpp
  unit/canvas/png_writer_test.cpp
)
