# The model, view and controller bases of plot items, the gadget base, the scale engine and
# the histogram.
target_include_directories(KvBase PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvBase PRIVATE
  plotitem/KvAbstractGadget.h plotitem/KvAbstractGadget.cpp
  plotitem/KvAbstractItemController.h plotitem/KvAbstractItemController.cpp
  plotitem/KvAbstractItemModel.h plotitem/KvAbstractItemModel.cpp
  plotitem/KvAbstractItemView.h plotitem/KvAbstractItemView.cpp
  plotitem/KvHistogram.h plotitem/KvHistogram.cpp
  plotitem/KvLinearScaleEngine.h plotitem/KvLinearScaleEngine.cpp)
# The view, scale engine and histogram headers derive from Qwt's classes.
target_link_libraries(KvBase PUBLIC Qwt::Qwt)
