# Random bytes read as gateway replies, receipts and kept documents.
orvpi_fuzz_target(soapreply SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/soapreply_fuzz.cpp LINKS efiling)
