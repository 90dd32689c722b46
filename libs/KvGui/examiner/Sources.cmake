# The examiner view controller and its GL widget base, for views drawn with OpenGL: the only
# area of the library on Qt OpenGL.
target_include_directories(KvGui PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvGui PRIVATE
  examiner/KvAbstractGLWidget.h examiner/KvAbstractGLWidget.cpp
  examiner/KvExaminerViewController.h examiner/KvExaminerViewController.cpp
  examiner/KvExaminerViewController.ui)
target_link_libraries(KvGui PUBLIC Qt5::OpenGL)
