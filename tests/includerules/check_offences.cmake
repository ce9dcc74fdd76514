# Runs the include checker over a small tree with known offences: it must
# fail and name exactly these files and lines.
execute_process(COMMAND ${CHECKER} ${TREE} ${WIDGETS}
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
file(READ ${EXPECTED} expected)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "exit status ${rc}, expected 1\n${out}")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "offences differ.\nGot:\n${out}\nExpected:\n${expected}")
endif()
