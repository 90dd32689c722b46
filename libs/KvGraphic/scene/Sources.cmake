# The scene of a section view: its two file parsers, the seismic slice and the first-break
# slice over them, paging, the first-break display options, saving under the file-lock
# table, and picking that snaps to the amplitude peak through the editing library.
target_include_directories(KvGraphic PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvGraphic PRIVATE
  scene/KvGraphicPlatform.h scene/KvGraphicPlatform.cpp
  scene/KvPickWindow.h scene/KvPickWindow.cpp
  scene/KvSceneController.h scene/KvSceneController.cpp
  scene/KvSceneModel.h scene/KvSceneModel.cpp
  scene/KvSceneView.h scene/KvSceneView.cpp)
# The editing library is loaded by name, never linked: only its header is borrowed, for the
# pointer type of its peak search.
target_include_directories(KvGraphic PRIVATE
  $<TARGET_PROPERTY:OryxEdit,INTERFACE_INCLUDE_DIRECTORIES>)
kv_add_translations(KvGraphicScene DIRS ${CMAKE_CURRENT_LIST_DIR})
