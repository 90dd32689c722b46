# The section view of a SEG-Y file.
target_include_directories(KvSegyModuleParts PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvSegyModuleParts PRIVATE
  view/KvViewSegyViewController.h view/KvViewSegyViewController.cpp)
kv_add_translations(KvSegyModuleView DIRS ${CMAKE_CURRENT_LIST_DIR})
