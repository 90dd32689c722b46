# The classification of first breaks by time error: the file auditor, the screening thread
# with its block maps, and the dialog "Screen FB by time error".
target_include_directories(KvEditModuleParts PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvEditModuleParts PRIVATE
  classify/KvFBFileAuditor.h classify/KvFBFileAuditor.cpp
  classify/KvScreenBlocks.h classify/KvScreenBlocks.cpp
  classify/KvScreenFirstBreak.h classify/KvScreenFirstBreak.cpp
  classify/KvZoneItem.h classify/KvZoneItem.cpp
  classify/KvClassifyFBDlg.h classify/KvClassifyFBDlg.cpp classify/KvClassifyFBDlg.ui)
# The block maps are watched for a copy cut short while mapped.
target_link_libraries(KvEditModuleParts PUBLIC OryxLibs)
kv_add_translations(KvEditModuleClassify DIRS ${CMAKE_CURRENT_LIST_DIR})
