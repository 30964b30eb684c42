# Writes the drawings that the reader tests read into a fresh folder: ZORBAN1.DXF and
# ZORBAN2.DXF as the programs write them into their current directory (ZORBAN2 answering the
# dialogue in DIALOGUE), and EVERY.DXF from the program that calls every procedure.
#
# cmake -DZORBAN1=... -DZORBAN2=... -DEVERY=... -DDIALOGUE=... -DFOLDER=... [-DEMULATOR=...]
#       -P write_drawings.cmake
# EMULATOR: the command that runs a program of a cross build, its words separated by "|".

string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})

function(run)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "INPUT" "COMMAND")
  if(arg_INPUT)
    set(input INPUT_FILE ${arg_INPUT})
  endif()
  execute_process(COMMAND ${EMULATOR} ${arg_COMMAND} ${input} WORKING_DIRECTORY ${FOLDER}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output
                  TIMEOUT 120)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${arg_COMMAND} ended with ${status}:\n${output}")
  endif()
endfunction()

run(COMMAND ${ZORBAN1})
run(COMMAND ${ZORBAN2} INPUT ${DIALOGUE})
run(COMMAND ${EVERY} EVERY.DXF)

foreach(name ZORBAN1.DXF ZORBAN2.DXF EVERY.DXF)
  if(NOT EXISTS ${FOLDER}/${name})
    message(FATAL_ERROR "${name} was not written")
  endif()
endforeach()
