# Define nodes over the user database, login, projects, the project manager and the global and
# project values.
target_include_directories(KvBaseFiles PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvBaseFiles PRIVATE
  node/KvAbstractDefineNode.h node/KvAbstractDefineNode.cpp
  node/KvBaseUtilDatabase.h node/KvBaseUtilDatabase.cpp
  node/KvBaseUtilValues.h node/KvBaseUtilValues.cpp
  node/KvDefineBaseNode.h node/KvDefineBaseNode.cpp
  node/KvDisplayDefineNode.h node/KvDisplayDefineNode.cpp
  node/KvFitDisplayDefineNode.h node/KvFitDisplayDefineNode.cpp
  node/KvFitFBDefineNode.h node/KvFitFBDefineNode.cpp
  node/KvOutputDefineNode.h node/KvOutputDefineNode.cpp
  node/KvPickFBDefineNode.h node/KvPickFBDefineNode.cpp
  node/KvProjectDefineNode.h node/KvProjectDefineNode.cpp
  node/KvProjectManager.h node/KvProjectManager.cpp
  node/KvSecretKey.h node/KvSecretKey.cpp
  node/KvSqlStatement.h node/KvSqlStatement.cpp
  node/KvThreadConnection.h node/KvThreadConnection.cpp
  node/KvTraceHeaderDefineNode.h node/KvTraceHeaderDefineNode.cpp
  node/KvUserDefineNode.h node/KvUserDefineNode.cpp)
# Public: callers of db() include <QSqlDatabase>. The headers only forward-declare it.
target_link_libraries(KvBaseFiles PUBLIC Qt5::Sql)
kv_add_translations(KvBaseNode DIRS ${CMAKE_CURRENT_LIST_DIR})
