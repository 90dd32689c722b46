/*
 * Exports the library's symbols when KVBASE_BUILD is defined, otherwise imports them.
 */
#ifndef KVBASEGLOBAL_H
#define KVBASEGLOBAL_H

#include <QtGlobal>

#ifdef KVBASE_BUILD
#define KVBASE_EXPORT Q_DECL_EXPORT
#else
#define KVBASE_EXPORT Q_DECL_IMPORT
#endif

#endif
