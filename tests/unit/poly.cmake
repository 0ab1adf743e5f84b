target_sources(unit_tests PRIVATE
  unit/poly/univariate_test.cpp
  unit/poly/multivariate_test.cpp
  unit/poly/partial_fractions_test.cpp
  unit/poly/quadratic_roots_test.cpp
  unit/poly/numeric_roots_test.cpp
)
