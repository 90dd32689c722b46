# The define records: plain values of users, projects and per-project settings, with their
# binary forms.
target_include_directories(KvBaseFiles PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvBaseFiles PRIVATE
  define/KvDefineStream.h
  define/KvDisplayDefine.h define/KvDisplayDefine.cpp
  define/KvFitDisplayDefine.h define/KvFitDisplayDefine.cpp
  define/KvFitFBDefine.h define/KvFitFBDefine.cpp
  define/KvOutputDefine.h define/KvOutputDefine.cpp
  define/KvPickFBDefine.h define/KvPickFBDefine.cpp
  define/KvProjectDefine.h define/KvProjectDefine.cpp
  define/KvTraceHeaderDefine.h define/KvTraceHeaderDefine.cpp
  define/KvUserDefine.h define/KvUserDefine.cpp)
kv_add_translations(KvBaseDefine DIRS ${CMAKE_CURRENT_LIST_DIR})
