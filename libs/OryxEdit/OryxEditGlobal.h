/*
 * Exports the symbols while ORYXEDIT_BUILD is defined and imports them otherwise.
 */
#ifndef ORYXEDITGLOBAL_H
#define ORYXEDITGLOBAL_H

#include <QtGlobal>

#if defined(ORYXEDIT_BUILD)
#define ORYXEDIT_EXPORT Q_DECL_EXPORT
#else
#define ORYXEDIT_EXPORT Q_DECL_IMPORT
#endif

#endif
