# Converts a copy of the example recording with quorvel and compares the macro
# file with the expected one byte for byte. The folder's name holds a space,
# and the path is handed over in two arguments, as an unquoted command line
# would split it.
get_filename_component(program_dir ${QUORVEL} DIRECTORY)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY_FILE ${RECORDING} "${WORK}/Recording.mht")
file(WRITE "${WORK}/Recording.sd" "an earlier macro file that is longer than the new one ...")

string(FIND "${WORK}" " " space REVERSE)
string(SUBSTRING "${WORK}/Recording.mht" 0 ${space} first)
math(EXPR rest_at "${space} + 1")
string(SUBSTRING "${WORK}/Recording.mht" ${rest_at} -1 second)
execute_process(COMMAND ${QUORVEL} "${first}" "${second}"
  RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "quorvel ended with ${status}: ${errors}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/Recording.sd" ${EXPECTED}
  RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${WORK}/Recording.sd differs from ${EXPECTED}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/Recording.mht" ${RECORDING}
  RESULT_VARIABLE changed)
if(changed)
  message(FATAL_ERROR "the recording was changed")
endif()
foreach(leftover "${program_dir}/Temp.txt" "${WORK}/Recording.sd.quorvel.tmp")
  if(EXISTS "${leftover}")
    message(FATAL_ERROR "${leftover} was left behind")
  endif()
endforeach()
