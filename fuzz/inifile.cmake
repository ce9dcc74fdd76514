# INI files read from disk: sections, keys, byte-order marks, odd lines.
orvpi_fuzz_target(inifile
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/inifile_fuzz.cpp
  LINKS foundation)
