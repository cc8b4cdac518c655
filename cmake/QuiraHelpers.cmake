# Every folder's CMakeLists is one call per library or test to these helpers: a list of sources
# and what it links. The dependency graph written here is the architecture: a wrong include
# fails the build, and the `lagen` test catches what include paths alone cannot.

# The layers, lowest first, and what each may include. `sql` and `qtwidgets` stand for the Qt SQL
# and Qt Widgets headers (reachable through Qt's common include folder whatever a target links).
set(QUIRA_LAGEN core db engine reports widgets module forms window start)
set(QUIRA_MAG_core      core)
set(QUIRA_MAG_db        core db sql)
set(QUIRA_MAG_engine    core engine)
set(QUIRA_MAG_reports   core reports)
set(QUIRA_MAG_widgets   core widgets qtwidgets)
set(QUIRA_MAG_module    core db engine reports module sql)
set(QUIRA_MAG_forms     core db widgets forms qtwidgets)
set(QUIRA_MAG_window    core engine reports module widgets forms window qtwidgets)
set(QUIRA_MAG_start     core db engine reports widgets module forms window start sql qtwidgets)

# quira_add_library(<name> LAYER <layer> SOURCES ... [LINKS ...] [PUBLIC_LINKS ...])
#
# LINKS are private: the library's users neither see their headers nor link against them by
# name. PUBLIC_LINKS are for what one of the library's own headers includes. The library's
# headers (X.h beside every X.cpp, and every header listed in SOURCES) can be included as
# "<folder>/X.h" by the library itself and by the targets that link it, and by nothing else.
function(quira_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LAYER" "SOURCES;LINKS;PUBLIC_LINKS")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "quira_add_library(${name}): unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT ARG_LAYER IN_LIST QUIRA_LAGEN)
    message(FATAL_ERROR "quira_add_library(${name}): LAYER must be one of: ${QUIRA_LAGEN}")
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})

  set(koppen)
  foreach(bron IN LISTS ARG_SOURCES)
    get_filename_component(ext ${bron} LAST_EXT)
    get_filename_component(stam ${bron} NAME_WLE)
    if(ext STREQUAL ".h")
      list(APPEND koppen ${bron})
    else()
      set_property(GLOBAL APPEND PROPERTY QUIRA_BRONNEN "${CMAKE_CURRENT_SOURCE_DIR}/${bron}=${ARG_LAYER}")
      if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${stam}.h)
        list(APPEND koppen ${stam}.h)
      endif()
    endif()
  endforeach()
  quira_bied_koppen(${name} ${ARG_LAYER} ${koppen})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LINKS} PRIVATE ${ARG_LINKS})
endfunction()

# quira_bied_koppen(<target> <layer> <header> ...): offers the headers of this folder as
# "<folder>/<header>" to the target and to whatever links it, through a folder of links of the
# target's own, so that only these headers (not the whole source tree) are on its users' paths.
function(quira_bied_koppen name laag)
  file(RELATIVE_PATH map ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(koppen ${PROJECT_BINARY_DIR}/koppen/${name})
  file(REMOVE_RECURSE ${koppen})
  file(MAKE_DIRECTORY ${koppen}/${map})
  foreach(kop IN LISTS ARGN)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${kop} ${koppen}/${map}/${kop} SYMBOLIC)
    set_property(GLOBAL APPEND PROPERTY QUIRA_KOPPEN "${map}/${kop}=${laag}")
    set_property(GLOBAL APPEND PROPERTY QUIRA_KOPPADEN "${map}/${kop}=${CMAKE_CURRENT_SOURCE_DIR}/${kop}")
    set_property(GLOBAL APPEND PROPERTY QUIRA_BRONNEN "${CMAKE_CURRENT_SOURCE_DIR}/${kop}=${laag}")
  endforeach()
  target_include_directories(${name} PUBLIC ${koppen})
endfunction()

# quira_add_rekenmodule(<Naam> SOURCES ... [LINKS ...] [VENSTER_SOURCES ... [VENSTER_LINKS ...]])
#
# One calculator in a folder of its own under src/advies: its declaration, calculation and prints
# (SOURCES, the module layer, defining `Rekenmodule rekenmodule_<Naam>()`) and its window
# (VENSTER_SOURCES, the window layer, defining `Rekenvenster rekenvenster_<Naam>()`). <Naam> is the
# `quira calc advies` name. The calculator list and the window list are generated from these
# calls (quira_rekenlijst), so no file outside the folder names the calculator.
function(quira_add_rekenmodule naam)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LINKS;VENSTER_SOURCES;VENSTER_LINKS")
  if(ARG_UNPARSED_ARGUMENTS OR NOT ARG_SOURCES)
    message(FATAL_ERROR "quira_add_rekenmodule(${naam}): SOURCES required; unknown: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  string(TOLOWER ${naam} klein)
  quira_add_library(quira_rm_${klein} LAYER module SOURCES ${ARG_SOURCES}
    PUBLIC_LINKS quira_advies LINKS ${ARG_LINKS})
  set_property(GLOBAL APPEND PROPERTY QUIRA_REKENMODULES ${naam})
  if(ARG_VENSTER_SOURCES)
    quira_add_library(quira_rv_${klein} LAYER window SOURCES ${ARG_VENSTER_SOURCES}
      PUBLIC_LINKS quira_adviesvenster LINKS quira_rm_${klein} ${ARG_VENSTER_LINKS})
    set_property(GLOBAL APPEND PROPERTY QUIRA_REKENVENSTERS ${naam})
  endif()
endfunction()

# quira_rekenlijst(<target> MODULES|VENSTERS): adds to <target> the generated source that calls
# every declared calculator's (or window's) declaration function, and links their libraries.
function(quira_rekenlijst doel soort)
  if(soort STREQUAL MODULES)
    get_property(namen GLOBAL PROPERTY QUIRA_REKENMODULES)
    set(type Rekenmodule)
    set(functie rekenmodule)
    set(kop advies/Rekenmodule.h)
    set(lib quira_rm_)
  else()
    get_property(namen GLOBAL PROPERTY QUIRA_REKENVENSTERS)
    set(type Rekenvenster)
    set(functie rekenvenster)
    set(kop adviesvenster/Rekenvenster.h)
    set(lib quira_rv_)
  endif()
  list(SORT namen)
  set(uit "// Generated by quira_rekenlijst() from the quira_add_rekenmodule() calls.\n#include \"${kop}\"\n\n")
  set(lijst)
  foreach(n IN LISTS namen)
    string(APPEND uit "${type} ${functie}_${n}();\n")
    string(APPEND lijst "        ${functie}_${n}(),\n")
    string(TOLOWER ${n} klein)
    target_link_libraries(${doel} PRIVATE ${lib}${klein})
  endforeach()
  string(APPEND uit "\nQList<${type}> ${functie}Declaraties()\n{\n    return {\n${lijst}    };\n}\n")
  set(bestand ${PROJECT_BINARY_DIR}/rekenlijst/${type}lijst.cpp)
  file(CONFIGURE OUTPUT ${bestand} CONTENT "${uit}" @ONLY)
  target_sources(${doel} PRIVATE ${bestand})
endfunction()

# quira_add_test(<name> SOURCES ... LINKS ...) — a Qt Test executable registered with CTest.
# Windows render offscreen and every settings file goes to a private config folder.
function(quira_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;LINKS")
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "quira_add_test(${name}): unknown arguments: ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LINKS})
  target_compile_definitions(${name} PRIVATE
    QUIRA_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    QUIRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QUIRA_BINARY_DIR="${PROJECT_BINARY_DIR}")
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-config;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-data"
    TIMEOUT 600)
endfunction()

# The test server that tests/pgserver.sh starts for the run (the `pgserver` fixture of
# tests/CMakeLists.txt): its folder and the URL of its maintenance database.
set(QUIRA_PG_MAP ${PROJECT_BINARY_DIR}/pgtest)
set(QUIRA_PG_URL "postgresql://postgres@localhost/postgres?host=${QUIRA_PG_MAP}/sock")

# quira_add_test_per_opslag(<name> SOURCES ... LINKS ...) — the test as quira_add_test makes it,
# and the same program once more as <name>_pg against the test server. The test takes its places
# from TestOpslag::nieuwePlaats() (tests/TestOpslag.h), which gives fresh databases on the server
# in the _pg run. When the server cannot start, the _pg run fails; it never skips.
function(quira_add_test_per_opslag name)
  quira_add_test(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE Qt6::Sql)
  quira_test_ook_op_server(${name})
endfunction()

# quira_test_ook_op_server(<test> [COMMAND ...]) — registers <test>_pg: the test's program (or the
# given command) with QUIRA_TEST_PG set and the test server running. For a test whose program
# was made by quira_add_test or that runs another program (the command line tests).
function(quira_test_ook_op_server name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "COMMAND")
  if(NOT ARG_COMMAND)
    set(ARG_COMMAND ${name})
  endif()
  add_test(NAME ${name}_pg COMMAND ${ARG_COMMAND})
  set_tests_properties(${name}_pg PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}_pg-config;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}_pg-data;QUIRA_TEST_PG=${QUIRA_PG_URL}"
    FIXTURES_REQUIRED pgserver
    TIMEOUT 600)
endfunction()

# The header names of a Qt module's own include folder (QSqlQuery, qsqlquery.h, ...).
function(quira_qt_koppen module uit)
  get_target_property(mappen Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
  set(namen)
  foreach(m IN LISTS mappen)
    if(m MATCHES "/Qt${module}$" AND IS_DIRECTORY "${m}")
      file(GLOB namen RELATIVE "${m}" "${m}/*")
    endif()
  endforeach()
  set(${uit} ${namen} PARENT_SCOPE)
endfunction()

# After every library is declared: writes which layer each header and source belongs to, and
# registers the test that reads every source's includes, and those of the project headers it
# reaches through them, against the layer rules.
function(quira_controleer_lagen)
  get_property(koppen GLOBAL PROPERTY QUIRA_KOPPEN)
  get_property(bronnen GLOBAL PROPERTY QUIRA_BRONNEN)
  get_property(paden GLOBAL PROPERTY QUIRA_KOPPADEN)
  quira_qt_koppen(Sql sql)
  quira_qt_koppen(Widgets widgets)
  set(uit "# Written by quira_controleer_lagen(); read by ControleerLagen.cmake.\n")
  string(APPEND uit "set(QUIRA_KOPPEN \"${koppen}\")\n")
  string(APPEND uit "set(QUIRA_BRONNEN \"${bronnen}\")\n")
  string(APPEND uit "set(QUIRA_KOPPADEN \"${paden}\")\n")
  string(APPEND uit "set(QUIRA_QT_SQL \"${sql}\")\n")
  string(APPEND uit "set(QUIRA_QT_WIDGETS \"${widgets}\")\n")
  foreach(laag IN LISTS QUIRA_LAGEN)
    string(APPEND uit "set(QUIRA_MAG_${laag} \"${QUIRA_MAG_${laag}}\")\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/lagen.cmake "${uit}")
  add_test(NAME lagen COMMAND ${CMAKE_COMMAND} -DLAGEN=${PROJECT_BINARY_DIR}/lagen.cmake
                              -P ${PROJECT_SOURCE_DIR}/cmake/ControleerLagen.cmake)
endfunction()
