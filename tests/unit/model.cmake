qv_unit_tests(model LAYERS model SOURCES
  unit/model/expr_test.cpp
  unit/model/store_test.cpp
  unit/model/expr_fields_test.cpp
  unit/io/text_encoding_test.cpp
)
