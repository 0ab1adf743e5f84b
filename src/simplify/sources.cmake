target_sources(qorvanel_core PRIVATE
  src/simplify/numbers.cpp
  src/simplify/reduce.cpp
  src/simplify/term_order.cpp
  src/simplify/sums.cpp
  src/simplify/powers.cpp
  src/simplify/functions.cpp
)
