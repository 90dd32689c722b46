# Callers find the routines by their plain names, and the library by one file name in debug
# and release builds: fail when a routine is missing, mangled or not a function.
get_filename_component(name "${LIBRARY}" NAME)
if(NOT name STREQUAL EXPECTED_NAME)
  message(FATAL_ERROR "library file is ${name}, expected ${EXPECTED_NAME}")
endif()

execute_process(COMMAND "${NM}" -D --defined-only "${LIBRARY}"
  OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}: ${errors}")
endif()

set(missing)
foreach(routine editFirstBreak findMaxValues findMaxValuesRoutine searchPeakValue
                searchTruePeakValue)
  if(NOT symbols MATCHES "(^|\n)[0-9a-fA-F]+ T ${routine}\n")
    list(APPEND missing ${routine})
  endif()
endforeach()
if(NOT symbols MATCHES "(^|\n)[0-9a-fA-F]+ D _ZN10KvOryxEdit16staticMetaObjectE\n")
  list(APPEND missing KvOryxEdit::staticMetaObject)
endif()
if(missing)
  message(FATAL_ERROR "not exported by ${name}: ${missing}\n${symbols}")
endif()
message(STATUS "${name} exports the editing routines unmangled")
