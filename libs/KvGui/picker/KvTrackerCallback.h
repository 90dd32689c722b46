#ifndef KVTRACKERCALLBACK_H
#define KVTRACKERCALLBACK_H

#include "KvGuiGlobal.h"

#include <QString>

class QColor;
class QPointF;
class QwtText;

//! Supplies the tracker text of a zone picker or zoomer: \a context is the pointer the
//! caller registered with the callback, \a position the cursor in plot coordinates.
//! Neither the callback nor its context is owned by the picker.
using KvTrackerCallback = QString (*)(void *context, const QPointF &position);

//! The tracker label of a callback's \a text: white on a translucent fill of \a colour (the
//! picker's rubber-band colour), framed in that colour with rounded corners.
QwtText kvCallbackTrackerText(const QString &text, const QColor &colour);

#endif
