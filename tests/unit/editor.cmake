target_sources(unit_tests PRIVATE
  unit/editor/editor_test.cpp
  unit/editor/editor_text_test.cpp
)
