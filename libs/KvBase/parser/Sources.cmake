# Parsers of SEG-Y, SEG-Y index, SEG-Y header and first-break files, the records they read,
# the SEG-Y index generator, the SEG-Y header splitter and FFID counting.
target_include_directories(KvBaseFiles PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvBaseFiles PRIVATE
  parser/KvAbstractFileParser.h parser/KvAbstractFileParser.cpp
  parser/KvAuxiliaryFileParser.h parser/KvAuxiliaryFileParser.cpp
  parser/KvBaseUtilIndex.h parser/KvBaseUtilIndex.cpp
  parser/KvCountFFIDJob.h parser/KvCountFFIDJob.cpp
  parser/KvCountFFIDWithFBFile.h parser/KvCountFFIDWithFBFile.cpp
  parser/KvCountFFIDWithIndexFile.h parser/KvCountFFIDWithIndexFile.cpp
  parser/KvFBDefine.h parser/KvFBDefine.cpp
  parser/KvFBFileParser.h parser/KvFBFileParser.cpp
  parser/KvFBHeader.h parser/KvFBHeader.cpp
  parser/KvFBRecord.h parser/KvFBRecord.cpp
  parser/KvFileHandler.h parser/KvFileHandler.cpp
  parser/KvFileMapping.h parser/KvFileMapping.cpp
  parser/KvIndexFileParser.h parser/KvIndexFileParser.cpp
  parser/KvModalProgress.h parser/KvModalProgress.cpp
  parser/KvSegyIndexGenerator.h parser/KvSegyIndexGenerator.cpp
  parser/KvSegyHeaderParser.h parser/KvSegyHeaderParser.cpp
  parser/KvSegyHeaderSpliter.h parser/KvSegyHeaderSpliter.cpp
  parser/KvSegyIndexRecord.h parser/KvSegyIndexRecord.cpp
  parser/KvSegyParser.h parser/KvSegyParser.cpp
  parser/KvTraceHeaderReader.h parser/KvTraceHeaderReader.cpp
  parser/KvTraceIdHeader.h parser/KvTraceIdHeader.cpp)
# The file mappings are watched by the file-format library's guard, one for the process.
target_link_libraries(KvBaseFiles PRIVATE OryxLibs)
kv_add_translations(KvBaseParser DIRS ${CMAKE_CURRENT_LIST_DIR})
