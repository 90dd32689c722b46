# The widgets of a section view and of dialogs: trace slider, FFID chooser, file loader,
# the column menu and the block of table dialogs.
target_include_directories(KvGui PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvGui PRIVATE
  widget/KvTraceSlider.h widget/KvTraceSlider.cpp
  widget/KvFFIDSpecifier.h widget/KvFFIDSpecifier.cpp widget/KvFFIDSpecifier.ui
  widget/KvFileLoader.h widget/KvFileLoader.cpp widget/KvFileLoader.ui
  widget/KvColumnMenu.h widget/KvColumnMenu.cpp
  widget/KvTableBlock.h widget/KvTableBlock.cpp)
kv_add_translations(KvGuiWidget DIRS ${CMAKE_CURRENT_LIST_DIR})
