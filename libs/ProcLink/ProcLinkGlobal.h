/*
 * Exports the symbols when PROCLINK_BUILD is defined and imports them otherwise.
 */
#ifndef PROCLINKGLOBAL_H
#define PROCLINKGLOBAL_H

#include <QtGlobal>

#if defined(PROCLINK_BUILD)
#define PROCLINK_EXPORT Q_DECL_EXPORT
#else
#define PROCLINK_EXPORT Q_DECL_IMPORT
#endif

#endif
