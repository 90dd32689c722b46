# The plot canvas of a section and its helper, which owns the canvas's mouse tools and
# switches first-break editing on through the editing library.
target_include_directories(KvGui PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvGui PRIVATE
  canvas/KvCanvas.h canvas/KvCanvas.cpp
  canvas/KvCanvasHelper.h canvas/KvCanvasHelper.cpp)
# The editing library is loaded by name, never linked: only its header is borrowed, for the
# pointer types of its routines.
target_include_directories(KvGui PRIVATE
  $<TARGET_PROPERTY:OryxEdit,INTERFACE_INCLUDE_DIRECTORIES>)
kv_add_translations(KvGuiCanvas DIRS ${CMAKE_CURRENT_LIST_DIR})
