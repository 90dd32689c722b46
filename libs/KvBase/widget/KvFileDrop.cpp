/*
 * Shared helpers for the file drop widgets: one tests a dropped URL, and the others accept drag
 * events and switch the widget's background role.
 */
#include "KvFileDrop.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

QString KvFileDrop::acceptedFile(const QUrl &url, const QStringList &filter)
{
    // toLocalFile gives the platform's own path (drive letters included) and nothing for
    // URLs that name no local file.
    const QString name = url.toLocalFile();
    if (name.isEmpty())
        return QString();
    const QFileInfo info(name);
    if (!info.isFile())
        return QString();
    // The filter is compared with the suffix after the last dot, so for a.tar.gz only gz matters.
    // A file with no suffix passes only an empty filter.
    if (!filter.isEmpty() && !filter.contains(info.suffix(), Qt::CaseInsensitive))
        return QString();
    return name;
}

void KvFileDrop::dragEnter(QWidget *widget, QDragEnterEvent *event)
{
    widget->setBackgroundRole(QPalette::Highlight);
    event->acceptProposedAction();
}

void KvFileDrop::dragMove(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void KvFileDrop::dragLeave(QDragLeaveEvent *event)
{
    event->accept();
}

void KvFileDrop::dropped(QWidget *widget, QDropEvent *event)
{
    widget->setBackgroundRole(QPalette::Dark);
    event->acceptProposedAction();
}
