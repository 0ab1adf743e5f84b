target_sources(unit_tests PRIVATE
  unit/eval/derivative_test.cpp
  unit/eval/derivative_numeric_test.cpp
)
