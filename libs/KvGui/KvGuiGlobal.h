/*
 * Exports the library's classes when KVGUI_BUILD is set, imports them otherwise.
 */
#ifndef KVGUIGLOBAL_H
#define KVGUIGLOBAL_H

#include <QtGlobal>

#ifdef KVGUI_BUILD
#define KVGUI_EXPORT Q_DECL_EXPORT
#else
#define KVGUI_EXPORT Q_DECL_IMPORT
#endif

#endif
