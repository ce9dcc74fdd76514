# One library per subsystem folder: every .cpp/.h in it or in its part
# folders belongs to it, so adding a file never needs a build change.
function(orvpi_subsystem name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# Tests and fuzz targets link this source and define ORVPI_STRICT: there a
# fault of the program (a std::logic_error, a wrong list index) that the
# engine or an opening catches aborts instead of becoming a user message.
set(ORVPI_STRICT_SOURCE ${CMAKE_SOURCE_DIR}/tests/strictchecks.cpp)

# One GoogleTest executable per subsystem, made of every .cpp under
# tests/<name>/ (its folders mirror the subsystem's). Helpers shared by
# several folders sit at tests/<name>/ and are found from any of them.
# FIXTURE_DIR points tests at their small fixture files.
function(orvpi_tests name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name}_tests ${_src} ${ORVPI_STRICT_SOURCE})
  target_compile_definitions(${name}_tests PRIVATE ORVPI_STRICT)
  target_link_libraries(${name}_tests PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name}_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_compile_definitions(${name}_tests PRIVATE
    FIXTURE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/fixtures")
  gtest_discover_tests(${name}_tests
    TEST_PREFIX "${name}."
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
endfunction()

# A fuzz target is a source defining LLVMFuzzerTestOneInput. It always
# builds as a replay program that CTest runs over the target's corpus
# (fuzz/corpus/<name>/); with ORVPI_FUZZ and clang it also builds as a
# libFuzzer binary.
function(orvpi_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name}_replay ${ARG_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/replay_main.cpp ${ORVPI_STRICT_SOURCE})
  target_compile_definitions(${name}_replay PRIVATE ORVPI_STRICT)
  target_link_libraries(${name}_replay PRIVATE ${ARG_LINKS})
  add_test(NAME fuzz.${name}.corpus
           COMMAND ${name}_replay ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  if(ORVPI_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_executable(${name}_fuzz ${ARG_SOURCES} ${ORVPI_STRICT_SOURCE})
    target_compile_definitions(${name}_fuzz PRIVATE ORVPI_STRICT)
    target_compile_options(${name}_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name}_fuzz PRIVATE ${ARG_LINKS})
  endif()
endfunction()
