#ifndef KVOBJECTBOARD_H
#define KVOBJECTBOARD_H

#include "KvQuillonGlobal.h"

#include <QScopedPointer>
#include <QWidget>

class KvObjectBoardPrivate;

//! A strip for a tool bar that shows a name and, in a sunken box beside it, a title.
class KVQUILLON_EXPORT KvObjectBoard : public QWidget
{
    Q_OBJECT

public:
    //! An empty \a name leaves the form's own text "ObjectName" in place.
    explicit KvObjectBoard(const QString &name, QWidget *parent = nullptr);
    ~KvObjectBoard() override;

    //! A name other than the stored one is stored, and both labels show the stored texts.
    void setName(const QString &name);

    QString title() const;
    //! As setName, for the title.
    void setTitle(const QString &title);

protected:
    void changeEvent(QEvent *event) override;

private:
    QScopedPointer<KvObjectBoardPrivate> d;
};

#endif
