# The console dock and its text area, the fallbacks of the fonts the forms name, the SEG-Y
# information box and the small editors.
target_include_directories(KvQuillon PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvQuillon PRIVATE
  utility/CustomTextEdit.h utility/CustomTextEdit.cpp
  utility/KvConsole.h utility/KvConsole.cpp utility/KvConsole.ui
  utility/KvFontFallback.h utility/KvFontFallback.cpp
  utility/KvQuillonUtil.h utility/KvQuillonUtil.cpp
  utility/KvPickFBDefineWidget.h utility/KvPickFBDefineWidget.cpp
  utility/KvPickFBDefineWidget.ui
  utility/KvObjectBoard.h utility/KvObjectBoard.cpp
  utility/KvSensitivityEditor.h utility/KvSensitivityEditor.cpp
  utility/KvSensitivityEditor.ui)
kv_add_translations(KvQuillonUtility DIRS ${CMAKE_CURRENT_LIST_DIR})
