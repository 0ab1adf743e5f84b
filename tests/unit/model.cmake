target_sources(unit_tests PRIVATE
  unit/model/expr_test.cpp
  unit/model/store_test.cpp
)
