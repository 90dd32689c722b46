# First breaks: the mark of one trace's first break (model, view, controller), the styles of
# the statuses, and the first-break slice with the editing rule of picks and deletions.
target_include_directories(KvGraphic PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvGraphic PRIVATE
  firstbreak/KvFBController.h firstbreak/KvFBController.cpp
  firstbreak/KvFBModel.h firstbreak/KvFBModel.cpp
  firstbreak/KvFBSliceController.h firstbreak/KvFBSliceController.cpp
  firstbreak/KvFBStyle.h firstbreak/KvFBStyle.cpp
  firstbreak/KvFBView.h firstbreak/KvFBView.cpp)
