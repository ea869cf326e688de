# The project's own test servers (see scripts/test-servers.conf, which start-servers.sh reads
# too): cache variables with the file's values as defaults, handed to the tests through the
# interface target vyn_test_servers as compile definitions.
file(STRINGS ${PROJECT_SOURCE_DIR}/scripts/test-servers.conf test_server_settings
     REGEX "^VYN_TEST_[A-Z_]+=")
foreach(setting IN LISTS test_server_settings)
  string(REGEX MATCH "^([A-Z_]+)=(.*)$" _ "${setting}")
  set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" CACHE STRING "Test server setting")
endforeach()
set(VYN_TEST_FIREBIRD_DATA_DIR ${VYN_TEST_SERVER_DIR}/firebird/data)

add_library(vyn_test_servers INTERFACE)
target_compile_definitions(vyn_test_servers INTERFACE
  VYN_TEST_FIREBIRD_PORT=${VYN_TEST_FIREBIRD_PORT}
  VYN_TEST_MARIADB_PORT=${VYN_TEST_MARIADB_PORT}
  VYN_TEST_MARIADB_LC_PORT=${VYN_TEST_MARIADB_LC_PORT}
  VYN_TEST_FIREBIRD_DATA_DIR="${VYN_TEST_FIREBIRD_DATA_DIR}"
  VYN_TEST_SERVER_DIR="${VYN_TEST_SERVER_DIR}")
target_include_directories(vyn_test_servers INTERFACE ${PROJECT_SOURCE_DIR}/testsupport)
