# cmake -DLCONVERT=... -DLRELEASE=... -DTS_FILES=a.ts|b.ts -DWORK=<tmp.ts> -DQM=<out.qm> -P
# The English catalogue: every source text of the Chinese catalogues as its own translation.
string(REPLACE "|" ";" ts_files "${TS_FILES}")
execute_process(COMMAND "${LCONVERT}" -drop-translations -target-language en
    -o "${WORK}" ${ts_files}
  RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "lconvert failed on ${ts_files}")
endif()
file(READ "${WORK}" text)
# Texts are XML-escaped, so "<" starts markup; comments may sit between source and translation.
set(comments "(<(extra)?comment>[^<]*</(extra)?comment>[^<]*)*")
string(REGEX REPLACE
  "<source>([^<]*)</source>([^<]*${comments})<translation type=\"unfinished\"></translation>"
  "<source>\\1</source>\\2<translation>\\1</translation>" text "${text}")
file(WRITE "${WORK}" "${text}")
execute_process(COMMAND "${LRELEASE}" -silent "${WORK}" -qm "${QM}" RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "lrelease failed on ${WORK}")
endif()
