#ifndef KVQUILLONUTIL_H
#define KVQUILLONUTIL_H

#include "KvQuillonGlobal.h"

#include <QString>

class QWidget;

//! Helpers of the main-window library for programs and plugins that link it.
namespace KvQuillonUtil {

//! Shows a modal "Segy Information" box with one Close button that summarises the SEG-Y file
//! at \a path: path, size, sample interval, trace length, sample format and trace count.
//! Returns when the user closes it. Shows nothing when there is no file at \a path; a file
//! that cannot be read as SEG-Y is summarised with the zeros its reader gives.
KVQUILLON_EXPORT void displaySegyInfo(const QString &path, QWidget *parent);

} // namespace KvQuillonUtil

#endif
