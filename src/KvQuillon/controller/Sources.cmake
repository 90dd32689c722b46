# The MDI workspace area, the project create and manage dialogs and the parallel-view
# chooser. Their files join the list below as they are written.
target_include_directories(KvQuillon PUBLIC ${CMAKE_CURRENT_LIST_DIR})
kv_add_translations(KvQuillonController DIRS ${CMAKE_CURRENT_LIST_DIR})
