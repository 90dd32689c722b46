#ifndef KVFILEDROP_H
#define KVFILEDROP_H

#include <QString>
#include <QStringList>

class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QUrl;
class QWidget;

//! What the file drop widgets share: the drag feedback and the test of a dropped URL.
namespace KvFileDrop {

//! The local file that \a url names when it is an existing file (not a folder) whose
//! suffix is in \a filter (any letter case) or \a filter is empty; else an empty text.
QString acceptedFile(const QUrl &url, const QStringList &filter);

//! The drag feedback: the widget turns to the highlight colour while a drag is over it and
//! to the dark colour when something is dropped; every drag is welcome.
void dragEnter(QWidget *widget, QDragEnterEvent *event);
void dragMove(QDragMoveEvent *event);
void dragLeave(QDragLeaveEvent *event);
void dropped(QWidget *widget, QDropEvent *event);

} // namespace KvFileDrop

#endif
