qv_unit_tests(simplify LAYERS simplify SOURCES
  unit/simplify/numbers_test.cpp
  unit/simplify/reduce_test.cpp
  unit/simplify/term_order_test.cpp
  unit/simplify/chain_terms_test.cpp
  unit/simplify/sums_test.cpp
  unit/simplify/products_test.cpp
  unit/simplify/powers_test.cpp
  unit/simplify/functions_test.cpp
  unit/simplify/relations_test.cpp
)
# Values compared before and after simplifying, put in by substitution: the rewrite layer.
qv_unit_tests(simplify_values LAYERS rewrite SOURCES
  unit/simplify/property_test.cpp
)
# The fast paths against the rule lists read literally (reference/), on random expressions.
qv_unit_tests(simplify_differential LAYERS rewrite SOURCES
  unit/simplify/differential_test.cpp
  unit/simplify/reference/literal_reduce.cpp
  unit/simplify/reference/literal_sums.cpp
  unit/simplify/reference/literal_products.cpp
  unit/simplify/reference/literal_powers.cpp
)
