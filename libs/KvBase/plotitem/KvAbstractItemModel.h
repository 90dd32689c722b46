#ifndef KVABSTRACTITEMMODEL_H
#define KVABSTRACTITEMMODEL_H

#include "KvBaseGlobal.h"

#include <QObject>

//! The data of a plot item. Derived models announce that their data changed (the item is
//! drawn again) or that they were modified in a way the controller reacts to itself.
class KVBASE_EXPORT KvAbstractItemModel : public QObject
{
    Q_OBJECT

public:
    explicit KvAbstractItemModel(QObject *parent = nullptr);
    ~KvAbstractItemModel() override;

signals:
    void dataChanged();
    void modelModified();
};

#endif
