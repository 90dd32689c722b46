#ifndef KVDROPABLELISTVIEW_H
#define KVDROPABLELISTVIEW_H

#include "KvBaseGlobal.h"

#include <QListView>
#include <QScopedPointer>
#include <QStringList>

class KvDropableListViewPrivate;
class QStringListModel;

//! A list of file names onto which files can be dropped from the desktop. Each existing
//! file whose suffix passes the filter is added once; entries whose file is missing are
//! drawn in red.
class KVBASE_EXPORT KvDropableListView : public QListView
{
    Q_OBJECT

public:
    explicit KvDropableListView(QWidget *parent = nullptr);
    ~KvDropableListView() override;

    //! Accepted suffixes without the dot; an empty filter accepts every file.
    void setFilter(const QStringList &filter);
    const QStringList &filter() const;

    //! The list shown; callers read and change it here.
    QStringListModel *stringListModel() const;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QScopedPointer<KvDropableListViewPrivate> d;
};

#endif
