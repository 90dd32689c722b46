# The MDI workspace area, the project create and manage dialogs and the parallel-view
# chooser.
target_include_directories(KvQuillon PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvQuillon PRIVATE
  controller/KvDataFolder.h controller/KvDataFolder.cpp
  controller/KvLinkWindowDlg.h controller/KvLinkWindowDlg.cpp controller/KvLinkWindowDlg.ui
  controller/KvMdiArea.h controller/KvMdiArea.cpp
  controller/KvProjectCreateDlg.h controller/KvProjectCreateDlg.cpp
  controller/KvProjectCreateDlg.ui
  controller/KvProjectManageDlg.h controller/KvProjectManageDlg.cpp
  controller/KvProjectManageDlg.ui
  controller/ProjectNameDelegate.h controller/ProjectNameDelegate.cpp)
kv_add_translations(KvQuillonController DIRS ${CMAKE_CURRENT_LIST_DIR})
