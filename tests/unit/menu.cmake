target_sources(unit_tests PRIVATE
  unit/menu/menu_engine_test.cpp
  unit/menu/menu_keys_test.cpp
)
