target_sources(unit_tests PRIVATE
  unit/runner/runner_test.cpp
)
