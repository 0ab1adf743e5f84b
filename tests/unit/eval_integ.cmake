target_sources(unit_tests PRIVATE
  unit/eval/integral_test.cpp
  unit/eval/integral_numeric_test.cpp
)
