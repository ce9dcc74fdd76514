# The organisation list and the tax-office lines over arbitrary bytes.
orvpi_fuzz_target(directories SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/directories.cpp LINKS formmodel)
