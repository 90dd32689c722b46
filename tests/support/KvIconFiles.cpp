#include "KvIconFiles.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QPixmap>

namespace KvIconFiles {

QString mismatch(const QIcon &icon, const QString &image, const QString &size)
{
    const QList<QPair<QIcon::Mode, int>> modes{
        {QIcon::Normal, 1}, {QIcon::Disabled, 0}, {QIcon::Active, 2}, {QIcon::Selected, 2}};
    for (const auto &mode : modes) {
        const QString path =
            QStringLiteral(":/resource/images/%1_%2_%3.png").arg(image).arg(mode.second).arg(size);
        const QImage expected = QPixmap::fromImage(QImage(path)).toImage().convertToFormat(
            QImage::Format_ARGB32);
        if (expected.isNull())
            return path;
        for (QIcon::State state : {QIcon::Off, QIcon::On}) {
            const QImage shown = icon.pixmap(QSize(24, 24), mode.first, state)
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32);
            if (shown != expected)
                return path;
        }
    }
    return QString();
}

} // namespace KvIconFiles
