target_sources(unit_tests PRIVATE
  unit/interactive/shell_test.cpp
)
