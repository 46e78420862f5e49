# Runs one headless script with a sound log and checks the sounds its first
# line asks for ("# sounds: bgm1 bgm2").
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${CUPZOO} --headless --script ${SCRIPT} --out ${OUT}
                        --sound-log ${OUT}/sounds.jsonl --link-log ${OUT}/links.jsonl
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} exited ${rc}\n${out}${err}")
endif()
file(STRINGS ${SCRIPT} first LIMIT_COUNT 1)
if(first MATCHES "^# sounds: (.*)$")
  separate_arguments(wanted UNIX_COMMAND "${CMAKE_MATCH_1}")
  file(READ ${OUT}/sounds.jsonl log)
  foreach(sound ${wanted})
    if(NOT log MATCHES "\"sound\":\"${sound}\"")
      message(FATAL_ERROR "${SCRIPT}: the sound log has no '${sound}'")
    endif()
  endforeach()
endif()
message("${out}")
