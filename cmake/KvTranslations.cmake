# Interface texts are translated per area. Each area keeps its Chinese texts in
# resources/translations/<Area>_cn.ts and registers that file, with the source folders
# whose texts it holds, by kv_add_translations. The resources folder, added after every
# deliverable, combines all areas into one catalogue per language (kv_build_translations).
#
# New texts reach an area's .ts file only on demand:  cmake --build build --target lupdate
# Then translate every entry marked unfinished; the test translations.<Area> fails as long
# as a text of the area's sources has no Chinese translation.

set(KV_TRANSLATIONS_DIR "${PROJECT_SOURCE_DIR}/resources/translations")
set(KV_LUPDATE_OPTIONS -silent -no-obsolete -locations none -source-language en
  -target-language zh_CN)

# kv_add_translations(<Area> [FLAT] DIRS <folder>...)
# FLAT: the folders' own files only, for a folder whose subfolders are areas of their own.
function(kv_add_translations area)
  cmake_parse_arguments(ARG "FLAT" "" "DIRS" ${ARGN})
  if(NOT ARG_DIRS)
    message(FATAL_ERROR "kv_add_translations(${area}): name the source folders with DIRS")
  endif()
  set(dirs ${ARG_DIRS})
  if(ARG_FLAT)
    # lupdate reads its options among the folders, so the flag travels with them.
    list(INSERT dirs 0 -no-recursive)
  endif()
  set_property(GLOBAL APPEND PROPERTY KV_TRANSLATION_AREAS ${area})
  set_property(GLOBAL PROPERTY KV_TRANSLATION_DIRS_${area} ${dirs})
endfunction()

# The .ts files of all registered areas that exist.
function(kv_translation_sources out_var)
  get_property(areas GLOBAL PROPERTY KV_TRANSLATION_AREAS)
  set(files)
  foreach(area ${areas})
    set(ts "${KV_TRANSLATIONS_DIR}/${area}_cn.ts")
    if(EXISTS "${ts}")
      list(APPEND files "${ts}")
    else()
      message(WARNING "${ts} is missing: build the target lupdate, then translate its texts")
    endif()
  endforeach()
  set(${out_var} ${files} PARENT_SCOPE)
endfunction()

# kv_build_translations(<variable>)
# Builds, in bin/translations, "Quillon_cn.qm" from all areas, "Quillon_en.qm" (each
# source text as its own translation) and "qt_zh_CN.qm", a self-contained copy of Qt's own
# Chinese texts; sets <variable> to the three files. Adds the target lupdate.
function(kv_build_translations out_var)
  kv_translation_sources(ts_files)
  set(dir "${KV_OUTPUT_DIR}/translations")
  set(chinese "${dir}/Quillon_cn.qm")
  set(english "${dir}/Quillon_en.qm")
  set(qt "${dir}/qt_zh_CN.qm")

  add_custom_command(OUTPUT "${chinese}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND Qt5::lrelease -silent ${ts_files} -qm "${chinese}"
    DEPENDS ${ts_files}
    COMMENT "Building the Chinese catalogue"
    VERBATIM)

  string(REPLACE ";" "|" ts_arg "${ts_files}")
  set(script "${PROJECT_SOURCE_DIR}/cmake/KvEnglishCatalogue.cmake")
  add_custom_command(OUTPUT "${english}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND ${CMAKE_COMMAND} "-DLCONVERT=$<TARGET_FILE:Qt5::lconvert>"
      "-DLRELEASE=$<TARGET_FILE:Qt5::lrelease>" "-DTS_FILES=${ts_arg}"
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/Quillon_en.ts" "-DQM=${english}" -P "${script}"
    DEPENDS ${ts_files} "${script}"
    COMMENT "Building the English catalogue"
    VERBATIM)

  # Debian's qt_zh_CN.qm only names other catalogues; merge the ones the program uses so
  # that the file loads on its own, from the program folder and from the resources.
  get_target_property(qmake Qt5::qmake IMPORTED_LOCATION)
  execute_process(COMMAND "${qmake}" -query QT_INSTALL_TRANSLATIONS
    OUTPUT_VARIABLE qt_translations OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(qt_parts "${qt_translations}/qtbase_zh_CN.qm" "${qt_translations}/qtscript_zh_CN.qm")
  foreach(part ${qt_parts})
    if(NOT EXISTS "${part}")
      message(FATAL_ERROR "${part} is missing: install the package qttranslations5-l10n")
    endif()
  endforeach()
  add_custom_command(OUTPUT "${qt}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND Qt5::lconvert -i ${qt_parts} -o "${qt}"
    DEPENDS ${qt_parts}
    COMMENT "Building Qt's Chinese catalogue"
    VERBATIM)

  get_property(areas GLOBAL PROPERTY KV_TRANSLATION_AREAS)
  set(commands)
  foreach(area ${areas})
    get_property(dirs GLOBAL PROPERTY KV_TRANSLATION_DIRS_${area})
    list(APPEND commands COMMAND Qt5::lupdate ${KV_LUPDATE_OPTIONS} ${dirs}
      -ts "${KV_TRANSLATIONS_DIR}/${area}_cn.ts")
  endforeach()
  add_custom_target(lupdate ${commands}
    COMMENT "Updating the translation sources in ${KV_TRANSLATIONS_DIR}"
    VERBATIM)

  set(${out_var} "${chinese}" "${english}" "${qt}" PARENT_SCOPE)
endfunction()
