qv_unit_tests(graphics LAYERS graphics SOURCES
  unit/graphics/canvas_test.cpp
  unit/graphics/canvas_version_test.cpp
  unit/graphics/fonts_test.cpp
  unit/graphics/graphics_picture_test.cpp
  unit/graphics/plot_layout_test.cpp
  unit/graphics/png_writer_test.cpp
)
# The drawing statements run as statements: the language over the graphics screen.
qv_unit_tests(graphics_statements LAYERS graphics eval SUPPORT SOURCES
  unit/graphics/graphics_statements_test.cpp
)
