#ifndef KVDROPABLETEXTEDIT_H
#define KVDROPABLETEXTEDIT_H

#include "KvBaseGlobal.h"

#include <QScopedPointer>
#include <QStringList>
#include <QTextEdit>

class KvDropableTextEditPrivate;

//! A text editor onto which files can be dropped from the desktop. With text type 0 the
//! names of the dropped files are appended as lines; with any other type the dropped
//! file's text replaces the content. Only existing files whose suffix passes the filter
//! are taken.
class KVBASE_EXPORT KvDropableTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit KvDropableTextEdit(QWidget *parent = nullptr);
    ~KvDropableTextEdit() override;

    void setTextType(int type);
    int textType() const;

    //! Accepted suffixes without the dot; an empty filter accepts every file.
    void setFilter(const QStringList &filter);
    const QStringList &filter() const;

signals:
    //! A dropped file's content was loaded (text types other than 0).
    void fileChanged(const QString &fileName);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void load(const QString &fileName);

    QScopedPointer<KvDropableTextEditPrivate> d;
};

#endif
