target_sources(qorvanel_core PRIVATE
  src/parser/number_literal.cpp
  src/parser/tokenizer.cpp
  src/parser/grammar.cpp
  src/parser/read_statement.cpp
)
