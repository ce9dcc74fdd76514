# Checks the batch checker itself: the expected file with LF line ends
# still passes, and a wrong box fails whatever the line ends.
#   cmake -DPROGRAM=... -DINPUT=... -DEXPECTED=... -DWORK=... -DCHECKER=... -P batch_e2e_selfcheck.cmake
file(MAKE_DIRECTORY "${WORK}")
file(READ "${EXPECTED}" _crlf)
string(REPLACE "\r\n" "\n" _lf "${_crlf}")
string(REPLACE "126=\"6 404\"" "126=\"6 405\"" _wrong_crlf "${_crlf}")
string(REPLACE "126=\"6 404\"" "126=\"6 405\"" _wrong_lf "${_lf}")
if(_wrong_crlf STREQUAL _crlf)
  message(FATAL_ERROR "box 126 not found in ${EXPECTED}")
endif()
foreach(_case lf:0 wrong_crlf:1 wrong_lf:1 empty:1)
  string(REPLACE ":" ";" _parts "${_case}")
  list(GET _parts 0 _name)
  list(GET _parts 1 _fails)
  set(_text "${_${_name}}")
  file(WRITE "${WORK}/expected_${_name}.txt" "${_text}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DPROGRAM=${PROGRAM} -DINPUT=${INPUT}
                          -DOUTPUT=${WORK}/out_${_name}.txt -DEXPECTED=${WORK}/expected_${_name}.txt -DCALC=ON
                          -P "${CHECKER}"
                  RESULT_VARIABLE _rc OUTPUT_QUIET ERROR_QUIET)
  if(_fails AND _rc EQUAL 0)
    message(SEND_ERROR "the checker passed the ${_name} expected file")
  elseif(NOT _fails AND NOT _rc EQUAL 0)
    message(SEND_ERROR "the checker failed the ${_name} expected file")
  endif()
endforeach()
