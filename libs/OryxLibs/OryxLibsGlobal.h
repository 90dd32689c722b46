/*
 * Exports the library's symbols when ORYXLIBS_BUILD is defined, and imports them otherwise.
 */
#ifndef ORYXLIBSGLOBAL_H
#define ORYXLIBSGLOBAL_H

#include <QtGlobal>

#if defined(ORYXLIBS_BUILD)
#define ORYXLIBS_EXPORT Q_DECL_EXPORT
#else
#define ORYXLIBS_EXPORT Q_DECL_IMPORT
#endif

#endif
