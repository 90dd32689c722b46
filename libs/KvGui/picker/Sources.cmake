# The mouse tools of the plot canvas: the pickers, the tracker, the zone picker, the
# zoomer and the context-menu picker, all on Qwt's plot picker.
target_include_directories(KvGui PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvGui PRIVATE
  picker/KvTrackerCallback.h picker/KvTrackerCallback.cpp
  picker/KvPicker.h picker/KvPicker.cpp
  picker/KvTracker.h picker/KvTracker.cpp
  picker/KvZonePicker.h picker/KvZonePicker.cpp
  picker/KvZoomer.h picker/KvZoomer.cpp
  picker/KvContextMenuPicker.h picker/KvContextMenuPicker.cpp)
