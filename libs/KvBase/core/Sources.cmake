# Application object and single-instance guard, start-up and per-user folder, translator,
# temporary files, the platform layer, the message-box and file-dialog seams, the online
# help address, and the SEG-Y and window utilities.
target_include_directories(KvBaseFiles PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvBaseFiles PRIVATE
  core/KvApplication.h core/KvApplication.cpp
  core/KvBaseUtil.h
  core/KvBaseUtilHelp.h core/KvBaseUtilHelp.cpp
  core/KvBaseUtilSegy.h core/KvBaseUtilSegy.cpp
  core/KvBaseUtilStartup.h core/KvBaseUtilStartup.cpp
  core/KvBaseUtilWindow.h core/KvBaseUtilWindow.cpp
  core/KvFileDialog.h core/KvFileDialog.cpp
  core/KvMessageBox.h core/KvMessageBox.cpp
  core/KvPlatform.h core/KvPlatform.cpp
  core/KvTempFile.h core/KvTempFile.cpp
  core/KvTranslator.h core/KvTranslator.cpp)
kv_add_translations(KvBaseCore DIRS ${CMAKE_CURRENT_LIST_DIR})
# Trace gain control (parallel over QtConcurrent) and polyline simplification; loops over
# a screen's traces on the same pool.
target_sources(KvBaseFiles PRIVATE core/KvBaseUtilGain.h core/KvBaseUtilGain.cpp
  core/KvBaseUtilParallel.h core/KvBaseUtilParallel.cpp)
target_link_libraries(KvBaseFiles PRIVATE Qt5::Concurrent)
