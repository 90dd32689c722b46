# Jobs and the job thread, the task manager, task monitor and task tracker, and the job log
# files.
target_include_directories(KvBaseFiles PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_sources(KvBaseFiles PRIVATE
  job/KvAbstractJob.h job/KvAbstractJob.cpp
  job/KvActionableJob.h job/KvActionableJob.cpp
  job/KvBaseDelegateJob.h job/KvBaseDelegateJob.cpp
  job/KvBaseUtilLog.h job/KvBaseUtilLog.cpp
  job/KvContinuityJob.h job/KvContinuityJob.cpp
  job/KvTaskItemModel.h job/KvTaskItemModel.cpp
  job/KvTaskManager.h job/KvTaskManager.cpp
  job/KvTaskMonitor.h job/KvTaskMonitor.cpp
  job/KvTaskTracker.h job/KvTaskTracker.cpp job/KvTaskTracker.ui
  job/ProgressDelegate.h job/ProgressDelegate.cpp)
kv_add_translations(KvBaseJob DIRS ${CMAKE_CURRENT_LIST_DIR})
