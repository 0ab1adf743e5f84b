# The kernel on FLINT; the polynomial functions run as statements through the language.
qv_unit_tests(poly LAYERS poly eval SUPPORT SOURCES
  unit/poly/univariate_test.cpp
  unit/poly/multivariate_test.cpp
  unit/poly/partial_fractions_test.cpp
  unit/poly/quadratic_roots_test.cpp
  unit/poly/numeric_roots_test.cpp
  unit/poly/tree_conversion_test.cpp
  unit/poly/poly_functions_test.cpp
)
