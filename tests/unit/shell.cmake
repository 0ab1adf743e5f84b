target_sources(unit_tests PRIVATE
  unit/shell/settings_test.cpp
  unit/shell/structure_reader_test.cpp
)
# The tests load the shipped settings files from the source tree.
target_compile_definitions(unit_tests PRIVATE QV_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
