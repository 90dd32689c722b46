/*
 * Compares an icon's pictures with image files of the resource bundle. filePicture sends each file
 * through the same pixmap round trip that picture applies to the icon, so both sides round alike.
 * mismatch then walks four modes, two states each, and returns the first path that is missing or
 * differs.
 */
#include "KvIconFiles.h"

#include <QList>
#include <QPair>
#include <QPixmap>

namespace KvIconFiles {

QImage picture(const QIcon &icon, const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return icon.pixmap(size, mode, state).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage filePicture(const QString &path)
{
    return QPixmap::fromImage(QImage(path)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QString mismatch(const QIcon &icon, const QString &image, const QString &size)
{
    if (image.isEmpty())
        return icon.isNull() ? QString() : QStringLiteral("an icon where none is expected");
    // Active and Selected share digit 2, so that file is checked twice. The picture is always
    // taken at 24 x 24; size only names the file.
    const QList<QPair<QIcon::Mode, int>> modes{
        {QIcon::Normal, 1}, {QIcon::Disabled, 0}, {QIcon::Active, 2}, {QIcon::Selected, 2}};
    for (const auto &mode : modes) {
        const QString path =
            QStringLiteral(":/resource/images/%1_%2_%3.png").arg(image).arg(mode.second).arg(size);
        const QImage expected = filePicture(path);
        if (expected.isNull())
            return path;
        for (QIcon::State state : {QIcon::Off, QIcon::On}) {
            if (picture(icon, QSize(24, 24), mode.first, state) != expected)
                return path;
        }
    }
    return QString();
}

} // namespace KvIconFiles
