# cmake -DLUPDATE=... -DOPTIONS=a|b -DTS=<area>_cn.ts -DDIRS=x|y -DWORK=<copy.ts> -P
# Fails when the sources under DIRS hold a text that TS does not translate.
string(REPLACE "|" ";" options "${OPTIONS}")
string(REPLACE "|" ";" dirs "${DIRS}")
if(NOT EXISTS "${TS}")
  message(FATAL_ERROR "${TS} is missing: build the target lupdate, then translate its texts")
endif()
configure_file("${TS}" "${WORK}" COPYONLY)
execute_process(COMMAND "${LUPDATE}" ${options} ${dirs} -ts "${WORK}" RESULT_VARIABLE result)
if(result)
  message(FATAL_ERROR "lupdate failed")
endif()
file(READ "${WORK}" text)
string(REGEX MATCHALL "<source>[^<]*</source>[^<]*(<(extra)?comment>[^<]*</(extra)?comment>[^<]*)*<translation type=\"unfinished\""
  untranslated "${text}")
string(REGEX MATCHALL "<translation>[ \t\r\n]*</translation>" empty "${text}")
if(untranslated OR empty)
  string(REGEX REPLACE "<source>([^<]*)</source>[^;]*" "\n  \\1" list "${untranslated}")
  message(FATAL_ERROR "${TS} lacks Chinese translations (build the target lupdate, then "
    "translate):${list}")
endif()
