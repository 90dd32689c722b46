#ifndef KVMAINGADGET_H
#define KVMAINGADGET_H

#include "KvQuillonGlobal.h"

#include <QList>
#include <QScopedPointer>
#include <QWidget>

class QAction;
class KvMainGadgetPrivate;

//! The first widget of the main tool bar: a flat button for each action it is given, two
//! to a column. It is also where actions that drop out of the main window's list end: an
//! action shown once and missing from a later list is deleted. GUI thread only.
class KVQUILLON_EXPORT KvMainGadget : public QWidget
{
    Q_OBJECT

public:
    explicit KvMainGadget(QWidget *parent = nullptr);
    //! The buttons go with the gadget; the actions stay.
    ~KvMainGadget() override;

    //! One button per action of \a actions, in that order, filling rows 0 and 1 column by
    //! column from column 1. An empty list only removes the buttons; otherwise each action
    //! shown before and missing now is deleted. Always true.
    bool setActions(const QList<QAction *> &actions);
    //! Removes the buttons and nothing else.
    void clearButtons();

protected:
    void changeEvent(QEvent *event) override;

private:
    QScopedPointer<KvMainGadgetPrivate> d;
};

#endif
