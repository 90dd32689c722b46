# Services the library offers to its hosts: the idle-quit dispatcher and its countdown, the
# elapsed timer, the exception handler, the define-service client and its splash screen,
# and the help-viewer control.
target_include_directories(KvBase PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvBase PRIVATE
  service/KvAppIdleDispatcher.h service/KvAppIdleDispatcher.cpp
  service/KvAssistant.h service/KvAssistant.cpp
  service/KvElapsedDialog.h service/KvElapsedDialog.cpp service/KvElapsedDialog.ui
  service/KvElapsedTimer.h service/KvElapsedTimer.cpp
  service/KvExceptionHandler.h service/KvExceptionHandler.cpp
  service/KvLocalSocket.h service/KvLocalSocket.cpp
  service/KvSplashScreen.h service/KvSplashScreen.cpp)
# The client derives from QTcpSocket.
target_link_libraries(KvBase PUBLIC Qt5::Network)
kv_add_translations(KvBaseService DIRS ${CMAKE_CURRENT_LIST_DIR})
