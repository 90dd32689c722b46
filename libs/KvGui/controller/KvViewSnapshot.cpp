/*
 * Saves an image to a file the user picks. save() asks for a name in the project's data_path and
 * makes sure the name ends in png or jpg. write() picks the format from the suffix and writes
 * through QSaveFile, so the target file is only replaced on commit. Any failure is shown in a
 * warning box.
 */
#include "KvViewSnapshot.h"

#include "KvFileDialog.h"
#include "KvMessageBox.h"
#include "KvProjectManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>

namespace {

bool hasSuffix(const QString &name, const char *suffix)
{
    // The comparison ignores case and uses the text after the last dot, so "shot.JPG" counts as
    // jpg and "a.b.png" as png.
    return QFileInfo(name).suffix().compare(QLatin1String(suffix), Qt::CaseInsensitive) == 0;
}

//! Writes through a temporary file, so that a failed write leaves an earlier file of that
//! name as it was.
bool write(const QImage &image, const QString &name)
{
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Any name that does not end in jpg is written as PNG.
    if (!image.save(&file, hasSuffix(name, "jpg") ? "JPG" : "PNG")) {
        // Cancelling drops the temporary file, so the earlier file is not overwritten.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

void KvViewSnapshot::save(QWidget *parent, const QImage &image)
{
    QString name = KvFileDialog::getSaveFileName(
        parent, QCoreApplication::translate("KvViewSnapshot", "Save File"),
        KvProjectManager::instance().define().data_path,
        QCoreApplication::translate("KvViewSnapshot", "Images (*.png *.jpg)"));
    // An empty name means the dialog was cancelled.
    if (name.isEmpty())
        return;
    // "section.jpeg" becomes "section.jpeg.png" and is written as PNG.
    if (!hasSuffix(name, "png") && !hasSuffix(name, "jpg"))
        name += QLatin1String(".png");
    if (!write(image, name)) {
        KvMessageBox::warning(
            parent, QCoreApplication::translate("KvViewSnapshot", "Warning"),
            QCoreApplication::translate("KvViewSnapshot", "Unable to save the image %1.")
                .arg(QDir::toNativeSeparators(name)));
    }
}
