# Identifier checks and text routines over arbitrary box texts.
orvpi_fuzz_target(textchecks SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/textchecks.cpp LINKS formmodel)
