# Random bytes as the files of the accounting-office program.
orvpi_fuzz_target(accounting SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/accounting_fuzz.cpp LINKS import)
