# The module's page: its menu, actions, their handlers and the editing timer.
target_include_directories(KvEditModuleParts PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvEditModuleParts PRIVATE
  page/KvEditWidget.h page/KvEditWidget.cpp page/KvEditWidget.ui)
kv_add_translations(KvEditModulePage DIRS ${CMAKE_CURRENT_LIST_DIR})
