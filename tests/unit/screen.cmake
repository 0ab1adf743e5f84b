target_sources(unit_tests PRIVATE
  unit/screen/text_screen_test.cpp
)
