# Jobs and the job thread, the task manager, task monitor and task tracker, and the job log
# files.
# List the area's files here; once it has interface texts, register them with
# kv_add_translations(KvBase<Area> DIRS ${CMAKE_CURRENT_LIST_DIR}).
target_include_directories(KvBase PUBLIC ${CMAKE_CURRENT_LIST_DIR})
