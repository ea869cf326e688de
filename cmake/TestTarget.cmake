# vyn_add_gtest(<name> SOURCES ... [LIBRARIES ...] [DEFINITIONS ...] [PROPERTIES ...]
#               [NO_DISCOVERY])
# A GoogleTest program: linked to gtest_main and LIBRARIES, compiled with DEFINITIONS, carrying
# the version note. Its tests are registered one by one with PROPERTIES, unless NO_DISCOVERY
# says that the caller registers the program itself.
function(vyn_add_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_DISCOVERY" "" "SOURCES;LIBRARIES;DEFINITIONS;PROPERTIES")
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
  if(arg_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  endif()
  vyn_embed_version(${name})
  if(NOT arg_NO_DISCOVERY)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES ${arg_PROPERTIES})
  endif()
endfunction()

# Helpers that the tests of several programs share (testsupport/), such as an in-memory row.
add_library(vyn_test_support INTERFACE)
target_include_directories(vyn_test_support INTERFACE ${PROJECT_SOURCE_DIR}/testsupport)
