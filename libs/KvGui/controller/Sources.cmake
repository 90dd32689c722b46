# The view-controller bases and the section and multi-plane view controllers, and the scene
# holder of the module views, on the plot-item library.
target_include_directories(KvGui PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(KvGui PUBLIC KvGraphic)
target_sources(KvGui PRIVATE
  controller/KvAbstractViewController.h controller/KvAbstractViewController.cpp
  controller/KvPlaneViewController.h controller/KvPlaneViewController.cpp
  controller/KvLibraryReference.h controller/KvLibraryReference.cpp
  controller/KvSectionViewController.h controller/KvSectionViewController.cpp
  controller/KvSectionViewController.ui
  controller/KvSectionScene.h controller/KvSectionScene.cpp
  controller/KvMultiPlaneViewController.h controller/KvMultiPlaneViewController.cpp
  controller/KvMultiPlaneViewController.ui
  controller/KvViewProperties.h controller/KvViewProperties.cpp
  controller/KvViewSnapshot.h controller/KvViewSnapshot.cpp)
kv_add_translations(KvGuiController DIRS ${CMAKE_CURRENT_LIST_DIR})
