# qv_unit_tests(<name> LAYERS <layers...> [SUPPORT] SOURCES <files...>)
# Builds the GoogleTest executable unit_<name> from the sources (relative to tests/), linked to
# the libraries of the layers it tests (and so to the layers below them) and, with SUPPORT, to
# the statement fixture qv_test_support; each of its tests is registered with CTest. Headers
# under tests/unit/ are included as "support/...", "<folder>/...".
function(qv_unit_tests name)
  cmake_parse_arguments(UNIT "SUPPORT" "" "LAYERS;SOURCES" ${ARGN})
  if(NOT UNIT_LAYERS OR NOT UNIT_SOURCES)
    message(FATAL_ERROR "qv_unit_tests(${name}) needs LAYERS and SOURCES")
  endif()
  add_executable(unit_${name} ${UNIT_SOURCES})
  foreach(layer IN LISTS UNIT_LAYERS)
    target_link_libraries(unit_${name} PRIVATE qv_${layer})
  endforeach()
  if(UNIT_SUPPORT)
    target_link_libraries(unit_${name} PRIVATE qv_test_support)
  endif()
  target_link_libraries(unit_${name} PRIVATE GTest::gtest GTest::gtest_main)
  target_include_directories(unit_${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/unit)
  # Tests read the shipped and the golden settings, the library and the help from the source tree.
  target_compile_definitions(unit_${name} PRIVATE QV_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(unit_${name} DISCOVERY_TIMEOUT 60)
endfunction()
