# The first-break scatter plot with its polygon picker, and the scatter dialog.
target_include_directories(KvEditModuleParts PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvEditModuleParts PRIVATE
  scatter/KvScatterViewPicker.h scatter/KvScatterViewPicker.cpp
  scatter/KvScatterView.h scatter/KvScatterView.cpp
  scatter/KvFBScatterView.h scatter/KvFBScatterView.cpp scatter/KvFBScatterView.ui)
target_link_libraries(KvEditModuleParts PUBLIC Qwt::Qwt)
kv_add_translations(KvEditModuleScatter DIRS ${CMAKE_CURRENT_LIST_DIR})
