# Random bytes read as an F3I container: opening, every block, a rewrite.
orvpi_fuzz_target(f3i SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/f3i_fuzz.cpp LINKS foundation)

# The fuzzer binary links its own copy of foundation built with coverage and
# sanitizers, so faults inside the reader are found, not only in the target.
if(TARGET f3i_fuzz)
  get_target_property(_f3i_src foundation SOURCES)
  get_target_property(_f3i_defs foundation COMPILE_DEFINITIONS)
  add_library(foundation_f3i_fuzz STATIC ${_f3i_src})
  target_include_directories(foundation_f3i_fuzz PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(foundation_f3i_fuzz PUBLIC Qt6::Core ZLIB::ZLIB)
  if(_f3i_defs)
    target_compile_definitions(foundation_f3i_fuzz PRIVATE ${_f3i_defs})
  endif()
  target_compile_options(foundation_f3i_fuzz PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
  set_property(TARGET f3i_fuzz PROPERTY LINK_LIBRARIES foundation_f3i_fuzz)
endif()
