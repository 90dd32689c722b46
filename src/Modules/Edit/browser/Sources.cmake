# The first-break file browser and its table model.
target_include_directories(KvEditModuleParts PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvEditModuleParts PRIVATE
  browser/KvFBTableModel.h browser/KvFBTableModel.cpp
  browser/KvFBFileBrowser.h browser/KvFBFileBrowser.cpp browser/KvFBFileBrowser.ui)
kv_add_translations(KvEditModuleBrowser DIRS ${CMAKE_CURRENT_LIST_DIR})
