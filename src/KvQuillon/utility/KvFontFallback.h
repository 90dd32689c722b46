#ifndef KVFONTFALLBACK_H
#define KVFONTFALLBACK_H

#include "KvQuillonGlobal.h"

#include <QStringList>

//! The window forms name Windows fonts ("Segoe UI", "Arial", "Calibri", "simsun",
//! "Microsoft YaHei UI", "MS Shell Dlg 2"). Where a named family is not installed, text
//! falls back to the families given here: a Latin face for the Latin fonts and a Chinese
//! one for the Chinese fonts, each followed by the other so that every glyph finds a face.
//! An installed family is still used first. Installed for the whole process when the
//! application object is made, by every program that links this library.
namespace KvFontFallback {

//! The named Windows families, each with its fallbacks in order.
KVQUILLON_EXPORT QList<QPair<QString, QStringList>> table();

//! Registers the table's fallbacks as font substitutions; repeating it changes nothing.
KVQUILLON_EXPORT void install();

} // namespace KvFontFallback

#endif
