# Parsers of SEG-Y, SEG-Y index, SEG-Y header and first-break files, and FFID counting.
# List the area's files here; once it has interface texts, register them with
# kv_add_translations(KvBase<Area> DIRS ${CMAKE_CURRENT_LIST_DIR}).
target_include_directories(KvBase PUBLIC ${CMAKE_CURRENT_LIST_DIR})
