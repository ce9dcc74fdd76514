# The form model's sources are compiled into the target itself so that the
# reader runs instrumented (sanitizers and coverage), not as a plain library.
file(GLOB _dataload_model CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/../src/formmodel/*.cpp)
orvpi_fuzz_target(dataload SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dataload_fuzz.cpp ${_dataload_model} LINKS foundation)
