target_sources(unit_tests PRIVATE
  unit/eval/derivative_test.cpp
)
