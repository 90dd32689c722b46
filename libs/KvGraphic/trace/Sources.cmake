# One trace as a filled wiggle: its model, view and controller, and a series adapter that
# maps a sample array to the same polygon on demand.
target_include_directories(KvGraphic PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvGraphic PRIVATE
  trace/KvTraceBuffer.h trace/KvTraceBuffer.cpp
  trace/KvTraceController.h trace/KvTraceController.cpp
  trace/KvTraceModel.h trace/KvTraceModel.cpp
  trace/KvTraceView.h trace/KvTraceView.cpp)
