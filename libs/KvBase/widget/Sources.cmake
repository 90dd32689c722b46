# The base dialog and the reusable widgets and dialogs.
target_include_directories(KvBase PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvBase PRIVATE
  widget/KvAbstractDefineDlg.h widget/KvAbstractDefineDlg.cpp
  widget/KvBatchFileManager.h widget/KvBatchFileManager.cpp widget/KvBatchFileManager.ui
  widget/KvCustomProgressBar.h widget/KvCustomProgressBar.cpp
  widget/KvDialog.h widget/KvDialog.cpp
  widget/KvDropableListView.h widget/KvDropableListView.cpp
  widget/KvDropableTextEdit.h widget/KvDropableTextEdit.cpp
  widget/KvEditFitFBDlg.h widget/KvEditFitFBDlg.cpp widget/KvEditFitFBDlg.ui
  widget/KvEditPickFBDlg.h widget/KvEditPickFBDlg.cpp widget/KvEditPickFBDlg.ui
  widget/KvFileDrop.h widget/KvFileDrop.cpp
  widget/KvFileItemDelegate.h widget/KvFileItemDelegate.cpp
  widget/KvFileLineEdit.h widget/KvFileLineEdit.cpp
  widget/KvFilesInputDlg.h widget/KvFilesInputDlg.cpp widget/KvFilesInputDlg.ui
  widget/KvStatusEditor.h widget/KvStatusEditor.cpp widget/KvStatusEditor.ui
  widget/KvStringListSelectorWidget.h widget/KvStringListSelectorWidget.cpp
  widget/KvStringListSelectorWidget.ui)
kv_add_translations(KvBaseWidget DIRS ${CMAKE_CURRENT_LIST_DIR})
