qv_unit_tests(runner LAYERS eval SUPPORT SOURCES
  unit/runner/runner_test.cpp
  unit/runner/problem_report_test.cpp
)
