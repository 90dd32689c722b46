# The SEG-Y header browser and its table model.
target_include_directories(KvSegyModuleParts PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvSegyModuleParts PRIVATE
  browser/KvSegyHeaderTableModel.h browser/KvSegyHeaderTableModel.cpp
  browser/KvSegyHeaderDlg.h browser/KvSegyHeaderDlg.cpp browser/KvSegyHeaderDlg.ui)
kv_add_translations(KvSegyModuleBrowser DIRS ${CMAKE_CURRENT_LIST_DIR})
