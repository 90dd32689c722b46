#ifndef KVMAINBILLBOARD_H
#define KVMAINBILLBOARD_H

#include "KvQuillonGlobal.h"

#include <QWidget>

class KvMainBillBoardPrivate;

//! The end of the main tool bar: the SEG-Y file and the first-break file of the active
//! view, shown read-only. The main-window helper fills it and decides whether it is
//! enabled as a whole.
class KVQUILLON_EXPORT KvMainBillBoard : public QWidget
{
    Q_OBJECT

public:
    explicit KvMainBillBoard(QWidget *parent = nullptr);
    ~KvMainBillBoard() override;

    QString segyFile() const;
    void setSegyFile(const QString &file);
    QString fbFile() const;
    //! An empty name disables the first-break field, a name enables it.
    void setFBFile(const QString &file);
    //! Empties both fields; their enabled states stay.
    void clear();

protected:
    void changeEvent(QEvent *event) override;

private:
    KvMainBillBoardPrivate *d;
};

#endif
