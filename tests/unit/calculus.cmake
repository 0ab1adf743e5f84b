# d and inte run as statements with the shipped library: the eval layer over calculus.
qv_unit_tests(calculus LAYERS eval SUPPORT SOURCES
  unit/calculus/derivative_test.cpp
  unit/calculus/derivative_numeric_test.cpp
  unit/calculus/integral_methods_test.cpp
  unit/calculus/integral_test.cpp
  unit/calculus/integral_numeric_test.cpp
)
