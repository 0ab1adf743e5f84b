target_sources(qorvanel_core PRIVATE
  src/simplify/numbers.cpp
  src/simplify/reduce.cpp
  src/simplify/term_order.cpp
  src/simplify/sums.cpp
  src/simplify/product_rules.cpp
  src/simplify/powers.cpp
  src/simplify/functions.cpp
  src/simplify/builtin_predicates.cpp
  src/simplify/builtin_numeric.cpp
  src/simplify/builtin_structure.cpp
  src/simplify/builtin_strings.cpp
  src/simplify/builtin_drawing.cpp
  src/simplify/relations.cpp
)
