# The widgets of a section view and of dialogs: trace slider, FFID chooser, file loader.
# List the area's files here; once it has interface texts, register them with
# kv_add_translations(KvGui<Area> DIRS ${CMAKE_CURRENT_LIST_DIR}).
target_include_directories(KvGui PUBLIC ${CMAKE_CURRENT_LIST_DIR})
