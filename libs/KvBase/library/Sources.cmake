# The library manager, the plugin-factory base and the file-lock table.
target_include_directories(KvBaseFiles PUBLIC ${CMAKE_CURRENT_LIST_DIR})
# Libraries and plugins loaded at run time from the program's folders.
target_sources(KvBaseFiles PRIVATE
  library/KvLibrary.h library/KvLibrary.cpp
  library/KvLibraryFiles.h library/KvLibraryFiles.cpp
  library/KvLibraryManager.h library/KvLibraryManager.cpp
  library/KvPluginFactory.h library/KvPluginFactory.cpp)
# The per-user table of files in use, in shared memory.
target_sources(KvBaseFiles PRIVATE library/KvSharedMemory.h library/KvSharedMemory.cpp)
kv_add_translations(KvBaseLibrary DIRS ${CMAKE_CURRENT_LIST_DIR})
