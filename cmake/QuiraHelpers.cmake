# Every folder's CMakeLists is one call to these helpers: a list of sources and what it links.

# quira_add_library(<name> SOURCES ... LINKS ...)
function(quira_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# quira_add_test(<name> SOURCES ... LINKS ...) — a Qt Test executable registered with CTest.
# Windows render offscreen and every settings file goes to a private config folder.
function(quira_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LINKS})
  target_compile_definitions(${name} PRIVATE
    QUIRA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    QUIRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUIRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-config;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-data"
    TIMEOUT 600)
endfunction()
