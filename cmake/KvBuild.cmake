# Output layout: the build tree is a runnable program folder, the same as the installed one.
#   bin/                       program, shared libraries, Quillon.db, translations/
#   bin/plugins/modules/...    module plugins and the general plugins of each page
#   bin/plugins/extensions     general plugins of the Tools menu
set(KV_OUTPUT_DIR "${CMAKE_BINARY_DIR}/bin")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${KV_OUTPUT_DIR}")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${KV_OUTPUT_DIR}")
set(CMAKE_DEBUG_POSTFIX d)
set(CMAKE_INSTALL_RPATH "$ORIGIN")

# Adds a subdirectory; in a sanitizer build only those marked SANITIZE are built.
function(kv_add_subdirectory dir)
  cmake_parse_arguments(ARG "SANITIZE" "" "" ${ARGN})
  if(KV_SANITIZE AND NOT ARG_SANITIZE)
    return()
  endif()
  add_subdirectory(${dir})
endfunction()

# Shared library of the program folder. Export macro: <NAME>_BUILD defined while building.
function(kv_add_library name)
  cmake_parse_arguments(ARG "KEEP_NAME" "" "SOURCES" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  string(TOUPPER ${name} upper)
  target_compile_definitions(${name} PRIVATE ${upper}_BUILD)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_KEEP_NAME)
    set_target_properties(${name} PROPERTIES DEBUG_POSTFIX "")
  endif()
  install(TARGETS ${name} LIBRARY DESTINATION . RUNTIME DESTINATION .)
endfunction()

# kv_add_part(<name> STATIC|OBJECT <sources...> [LIBS <libs...>]): a piece of a plugin or a
# module compiled once for it and for its tests; position-independent, as the plugin that
# takes it in is a shared object, and with its folder on the include path of whoever links it.
function(kv_add_part name kind)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_library(${name} ${kind} ${ARG_UNPARSED_ARGUMENTS})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# Qt plugin installed under bin/plugins/<folder>.
function(kv_add_plugin name)
  cmake_parse_arguments(ARG "" "FOLDER" "SOURCES" ${ARGN})
  add_library(${name} MODULE ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${KV_OUTPUT_DIR}/plugins/${ARG_FOLDER}")
  string(REGEX REPLACE "[^/]+" ".." up "plugins/${ARG_FOLDER}")
  set_target_properties(${name} PROPERTIES INSTALL_RPATH "$ORIGIN/${up}")
  install(TARGETS ${name} LIBRARY DESTINATION plugins/${ARG_FOLDER})
endfunction()
