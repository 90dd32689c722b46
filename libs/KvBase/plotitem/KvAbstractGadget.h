#ifndef KVABSTRACTGADGET_H
#define KVABSTRACTGADGET_H

#include "KvBaseGlobal.h"

#include <QWidget>

//! The base of the small editor widgets that sit in tool bars.
class KVBASE_EXPORT KvAbstractGadget : public QWidget
{
    Q_OBJECT

public:
    explicit KvAbstractGadget(QWidget *parent = nullptr);
    ~KvAbstractGadget() override;

public slots:
    //! Each editor gives this its own meaning (such as announcing its current state); the
    //! base does nothing.
    virtual void populate();
};

#endif
