# The trees are read from statement text: the parser beside the rewrite layer.
qv_unit_tests(rewrite LAYERS rewrite parser SOURCES
  unit/rewrite/expand_test.cpp
  unit/rewrite/monomial_sums_test.cpp
  unit/rewrite/substitute_test.cpp
)
