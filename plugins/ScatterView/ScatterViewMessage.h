#ifndef SCATTERVIEWMESSAGE_H
#define SCATTERVIEWMESSAGE_H

#include <QString>

class QWidget;

namespace ScatterViewMessage {

//! The tool's critical error box, titled "Offset-FB ScatterView": one "OK" button, at least
//! 300 pixels wide, run modally through the box seam. \a icon names its window icon.
void critical(QWidget *parent, const QString &text, const QString &icon);

} // namespace ScatterViewMessage

#endif
