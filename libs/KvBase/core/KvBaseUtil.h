#ifndef KVBASEUTIL_H
#define KVBASEUTIL_H

// KvBaseUtil is one namespace of free functions shared by the whole program. Its topics
// live in headers of their own, each kept with its area of the library; this header
// gathers them, so callers include only "KvBaseUtil.h". Add a topic's header here.
#include "KvBaseUtilDatabase.h"
#include "KvBaseUtilHelp.h"
#include "KvBaseUtilLog.h"
#include "KvBaseUtilSegy.h"
#include "KvBaseUtilGain.h"
#include "KvBaseUtilIndex.h"
#include "KvBaseUtilParallel.h"
#include "KvBaseUtilStartup.h"
#include "KvBaseUtilValues.h"
#include "KvBaseUtilWindow.h"

#endif
