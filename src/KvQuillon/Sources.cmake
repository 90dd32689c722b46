# The main window with its form, tool-bar gadget, bill board and helper, the login step and
# the about box.
target_include_directories(KvQuillon PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvQuillon PRIVATE
  KvAboutDialog.h KvAboutDialog.cpp KvAboutDialog.ui
  KvLoginDlg.h KvLoginDlg.cpp KvLoginDlg.ui
  KvMainGadget.h KvMainGadget.cpp KvMainGadget.ui
  KvMainBillBoard.h KvMainBillBoard.cpp KvMainBillBoard.ui
  KvQuillon.h KvQuillon.cpp KvQuillon.ui
  KvQuillonPrivate.h KvQuillonPrivate.cpp
  KvQuillonHelper.h KvQuillonHelper.cpp
  KvQuillonHelperPrivate.h KvQuillonHelperPrivate.cpp
  KvRecentProjects.h KvRecentProjects.cpp)
# The subfolders keep their texts in areas of their own.
kv_add_translations(KvQuillon FLAT DIRS ${CMAKE_CURRENT_LIST_DIR})
