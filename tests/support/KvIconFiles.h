#ifndef KVICONFILES_H
#define KVICONFILES_H

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

//! An action's icon against the image files of the resource bundle that it is made of.
//!
//! A file is compared with an icon's picture only after the round trip through a pixmap that
//! an icon makes: the raster platforms keep a pixmap premultiplied, and how the trip back to
//! ARGB32 rounds an almost transparent pixel depends on the processor's conversion code.
namespace KvIconFiles {

//! The picture \a icon hands out at \a size for \a mode and \a state, as ARGB32.
QImage picture(const QIcon &icon, const QSize &size, QIcon::Mode mode, QIcon::State state);

//! The image file \a path as an icon made from it hands it out: through a pixmap and back to
//! ARGB32. Null when the file is missing or holds no picture.
QImage filePicture(const QString &path);

//! The module pages' icons, one file a mode: ":/resource/images/<image>_<digit>_<size>.png",
//! the digit 1 for Normal, 0 for Disabled and 2 for Active and Selected. Empty when the
//! icon's 24 x 24 picture of every mode, off and on, equals its file; else the path of the
//! first file that is missing or differs. An empty \a image stands for no icon: empty when
//! the icon is null.
QString mismatch(const QIcon &icon, const QString &image, const QString &size);

} // namespace KvIconFiles

#endif
