# The tool-bar gadget: the page's buttons, the pick styles and the first-break display options.
target_include_directories(KvEditModuleParts PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvEditModuleParts PRIVATE
  gadget/KvEditGadget.h gadget/KvEditGadget.cpp gadget/KvEditGadget.ui)
kv_add_translations(KvEditModuleGadget DIRS ${CMAKE_CURRENT_LIST_DIR})
