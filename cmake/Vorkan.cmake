# Sources of a layer: every .cpp below DIR except tests and fuzz targets.
function(vorkan_sources out dir)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER all EXCLUDE REGEX "_test\\.cpp$|_fuzz\\.cpp$")
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# Tests of a layer: every *_test.cpp below DIR, in one program, one CTest entry per test.
# The other arguments are what the program links; EXCLUDE leaves out test files matching a regex.
function(vorkan_tests name dir)
  if(NOT VORKAN_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "EXCLUDE" "" ${ARGN})
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${dir}/*_test.cpp)
  if(T_EXCLUDE)
    list(FILTER tests EXCLUDE REGEX "${T_EXCLUDE}")
  endif()
  if(NOT tests)
    return()
  endif()
  add_executable(${name} ${tests})
  target_link_libraries(${name} PRIVATE ${T_UNPARSED_ARGUMENTS} vorkan_testing)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "VORKAN_TEST=1")
endfunction()

# Embeds every file below DIR into TARGET as a table of named byte blocks, reachable through
# the function `const vrk::os::EmbeddedFile* SYMBOL(std::size_t* count)` (platform/os/embedded.h).
# Names are the paths relative to DIR with forward slashes, e.g. "bitmaps/8134.bmp".
function(vorkan_embed target symbol dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${symbol}_embedded.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DSYMBOL=${symbol} -DDIR=${dir} -DOUT=${out}
            -P ${CMAKE_SOURCE_DIR}/cmake/embed.cmake
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/embed.cmake
    COMMENT "Embedding resources of ${dir}")
  target_sources(${target} PRIVATE ${out})
endfunction()
