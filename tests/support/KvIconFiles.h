#ifndef KVICONFILES_H
#define KVICONFILES_H

#include <QIcon>
#include <QString>

//! An action's icon against the image files of the resource bundle that it is made of, one a
//! mode: ":/resource/images/<image>_<digit>_<size>.png", the digit 1 for Normal, 0 for
//! Disabled and 2 for Active and Selected.
namespace KvIconFiles {

//! Empty when the icon's 24 x 24 picture of every mode, off and on, equals its file; else
//! the path of the first file that is missing or differs. A file is compared only after the
//! round trip through a pixmap that an icon makes: how it rounds almost transparent pixels
//! depends on the processor's conversion code.
QString mismatch(const QIcon &icon, const QString &image, const QString &size);

} // namespace KvIconFiles

#endif
