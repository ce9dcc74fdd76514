# Random bytes read as an exchange file and converted to a set's text.
orvpi_fuzz_target(exchange SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/exchange_fuzz.cpp LINKS docwindow)
