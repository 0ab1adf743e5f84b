target_sources(qorvanel_core PRIVATE
  src/eval/integral.cpp
  src/eval/integral_product.cpp
  src/eval/integral_support.cpp
)
