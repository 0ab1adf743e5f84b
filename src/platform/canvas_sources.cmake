# The graphics canvas, its fonts and PNG pictures.
target_sources(qorvanel_core PRIVATE
  src/platform/canvas.cpp
  src/platform/canvas_arcs.cpp
  src/platform/canvas_screen.cpp
  src/platform/canvas_text.cpp
  src/platform/font_8x8.cpp
  src/platform/font_hershey.cpp
  src/platform/png_writer.cpp
)

find_package(PNG REQUIRED)
target_link_libraries(qorvanel_core PUBLIC PNG::PNG)
