# The examiner view controller and its GL widget base, for views drawn with OpenGL; the
# area brings the library's OpenGL links
# (target_link_libraries(KvGui PUBLIC Qt5::OpenGL PRIVATE OpenGL::GL)).
# List the area's files here; once it has interface texts, register them with
# kv_add_translations(KvGui<Area> DIRS ${CMAKE_CURRENT_LIST_DIR}).
target_include_directories(KvGui PUBLIC ${CMAKE_CURRENT_LIST_DIR})
