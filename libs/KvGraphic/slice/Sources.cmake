# One screen of a section: the slice model (what each column shows), its view, the slice
# controller base and the seismic slice, which reads the traces of the screen.
target_include_directories(KvGraphic PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvGraphic PRIVATE
  slice/KvSeismicSliceController.h slice/KvSeismicSliceController.cpp
  slice/KvSliceController.h slice/KvSliceController.cpp
  slice/KvSliceModel.h slice/KvSliceModel.cpp
  slice/KvSliceView.h slice/KvSliceView.cpp)
