/*
 * Exports the symbols while NETFETCH_BUILD is defined and imports them otherwise.
 */
#ifndef NETFETCHGLOBAL_H
#define NETFETCHGLOBAL_H

#include <QtGlobal>

#ifdef NETFETCH_BUILD
#define NETFETCH_EXPORT Q_DECL_EXPORT
#else
#define NETFETCH_EXPORT Q_DECL_IMPORT
#endif

#endif
