# Helpers so that a module folder needs no CMake edits when files are added.

# singalong_sources(<var> <dir>): every .cpp below <dir>, minus tests/ and bench/ folders.
function(singalong_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER found EXCLUDE REGEX "/(tests|bench)/")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# singalong_module_tests(<name> <dir> LIBS ... [MAIN lib]): one test program per module from
# <dir>/tests/*.cpp, with GoogleTest's main unless MAIN names a library that brings its own.
function(singalong_module_tests name dir)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "MAIN" "LIBS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN GTest::gtest_main)
  endif()
  file(GLOB tests CONFIGURE_DEPENDS ${dir}/tests/*.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(test_${name} ${tests})
  target_link_libraries(test_${name} PRIVATE ${ARG_LIBS} ${ARG_MAIN} GTest::gtest GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
    SINGALONG_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    SINGALONG_ASSET_ROOT="${CMAKE_SOURCE_DIR}/assets")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
