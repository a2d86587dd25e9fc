# Shared build rules for every module of the project.
find_package(PkgConfig REQUIRED)
# The web target builds the game only; its tests run natively and in a browser.
if(NOT EMSCRIPTEN)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

add_library(velmora_warnings INTERFACE)
target_compile_options(velmora_warnings INTERFACE -Wall -Wextra -Werror
  # GCC 12 reports a false -Wrestrict on "literal" + std::string at -O3.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
target_compile_features(velmora_warnings INTERFACE cxx_std_20)
target_include_directories(velmora_warnings INTERFACE ${CMAKE_SOURCE_DIR})
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web/web_build.cmake)
endif()

if(VELMORA_SANITIZE)
  # Sibling calls kept as calls, so every frame of a report is on the stack.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-optimize-sibling-calls -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# STATIC by default. The test build (asan preset) links SHARED: then each
# module is linked once instead of into each of some sixty executables, which
# is most of that build's link time and disk.
set(VELMORA_LIBRARY_TYPE STATIC CACHE STRING "How velmora_library builds the modules: STATIC or SHARED")
set_property(CACHE VELMORA_LIBRARY_TYPE PROPERTY STRINGS STATIC SHARED)
if(EMSCRIPTEN)
  set(VELMORA_LIBRARY_TYPE STATIC)
endif()

# Compile options for the tests' own sources, after the build type's: the
# asan preset builds the modules at -O1, where the suite spends its time,
# and the test files (assertion macros, little run time) at -O0, which
# compiles them faster.
set(VELMORA_TEST_SOURCE_OPTIONS "" CACHE STRING "Extra compile options of test executables' sources")

# velmora_library(<target> AGGREGATE <engine|game|none> SOURCES ... [LINK ...] [PRIVATE_LINK ...])
# Creates a library (VELMORA_LIBRARY_TYPE) with the project's warnings and
# include root and registers it in the aggregate library velmora_engine or
# velmora_game.
function(velmora_library target)
  cmake_parse_arguments(ARG "" "AGGREGATE" "SOURCES;LINK;PRIVATE_LINK" ${ARGN})
  add_library(${target} ${VELMORA_LIBRARY_TYPE} ${ARG_SOURCES})
  target_link_libraries(${target} PUBLIC velmora_warnings ${ARG_LINK} PRIVATE ${ARG_PRIVATE_LINK})
  if(ARG_AGGREGATE AND NOT ARG_AGGREGATE STREQUAL "none")
    set_property(GLOBAL APPEND PROPERTY VELMORA_${ARG_AGGREGATE}_MODULES ${target})
  endif()
endfunction()

# velmora_test(<executable> SOURCES ... LINK ... [LABELS ...] [TIMEOUT s])
# A GoogleTest executable whose tests are registered one by one with CTest.
function(velmora_test target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LINK;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${VELMORA_TEST_SOURCE_OPTIONS})
  target_link_libraries(${target} PRIVATE velmora_warnings ${ARG_LINK} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DISCOVERY_TIMEOUT 60
    TEST_LIST ${target}_TESTS
    PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  # List-valued properties do not survive gtest_discover_tests' PROPERTIES
  # (each element would become a property name), so they are set by a file
  # that CTest reads after the discovered tests.
  set(_props "${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake")
  file(WRITE ${_props}
    "foreach(_t IN LISTS ${target}_TESTS)\n"
    "  set_tests_properties(\"\${_t}\" PROPERTIES\n"
    "    ENVIRONMENT \"VELMORA_SOURCE_DIR=${CMAKE_SOURCE_DIR};VELMORA_BINARY_DIR=${CMAKE_BINARY_DIR};VELMORA_SHARED_DIR=${CMAKE_SOURCE_DIR}/../shared\"\n"
    "    LABELS \"${ARG_LABELS}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_props})
endfunction()

function(velmora_finish_aggregates)
  foreach(kind engine game)
    get_property(mods GLOBAL PROPERTY VELMORA_${kind}_MODULES)
    add_library(velmora_${kind} INTERFACE)
    target_link_libraries(velmora_${kind} INTERFACE ${mods})
  endforeach()
endfunction()
