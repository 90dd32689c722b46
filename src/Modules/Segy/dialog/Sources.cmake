# The trace-header definition and display-settings dialogs.
target_include_directories(KvSegyModuleParts PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvSegyModuleParts PRIVATE
  dialog/KvTraceHeaderCheck.h dialog/KvTraceHeaderCheck.cpp
  dialog/TraceHeaderDefineDelegate.h dialog/TraceHeaderDefineDelegate.cpp
  dialog/KvTraceHeaderDefineDlg.h dialog/KvTraceHeaderDefineDlg.cpp
  dialog/KvTraceHeaderDefineDlg.ui
  dialog/KvDisplayDefineDlg.h dialog/KvDisplayDefineDlg.cpp dialog/KvDisplayDefineDlg.ui)
kv_add_translations(KvSegyModuleDialog DIRS ${CMAKE_CURRENT_LIST_DIR})
