target_sources(qorvanel_core PRIVATE
  src/simplify/sums.cpp
  src/simplify/powers.cpp
  src/simplify/functions.cpp
)
