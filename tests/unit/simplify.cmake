target_sources(unit_tests PRIVATE
  unit/simplify/numbers_test.cpp
  unit/simplify/reduce_test.cpp
  unit/simplify/term_order_test.cpp
  unit/simplify/sums_test.cpp
  unit/simplify/products_test.cpp
  unit/simplify/powers_test.cpp
  unit/simplify/functions_test.cpp
  unit/simplify/relations_test.cpp
  unit/simplify/property_test.cpp
)
