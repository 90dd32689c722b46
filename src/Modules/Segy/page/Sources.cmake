# The module's page: its menu, actions and their handlers.
target_include_directories(KvSegyModuleParts PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvSegyModuleParts PRIVATE
  page/KvSegyWidget.h page/KvSegyWidget.cpp page/KvSegyWidget.ui)
kv_add_translations(KvSegyModulePage DIRS ${CMAKE_CURRENT_LIST_DIR})
