# Define nodes over the user database, login, projects, the project manager and the global and
# project values.
# List the area's files here; once it has interface texts, register them with
# kv_add_translations(KvBase<Area> DIRS ${CMAKE_CURRENT_LIST_DIR}).
target_include_directories(KvBase PUBLIC ${CMAKE_CURRENT_LIST_DIR})
