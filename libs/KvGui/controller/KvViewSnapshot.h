#ifndef KVVIEWSNAPSHOT_H
#define KVVIEWSNAPSHOT_H

#include "KvGuiGlobal.h"

class QImage;
class QWidget;

//! Saves a picture of a view in a file the user names.
namespace KvViewSnapshot {

//! Asks for a PNG or JPEG file in the project's data folder (".png" is appended to a name
//! of another suffix) and writes \a image into it whole or not at all; a failed write is
//! reported. Nothing happens when the user cancels.
KVGUI_EXPORT void save(QWidget *parent, const QImage &image);

} // namespace KvViewSnapshot

#endif
