# The first-break edit view.
target_include_directories(KvEditModuleParts PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvEditModuleParts PRIVATE
  view/KvEditFBViewController.h view/KvEditFBViewController.cpp)
kv_add_translations(KvEditModuleView DIRS ${CMAKE_CURRENT_LIST_DIR})
