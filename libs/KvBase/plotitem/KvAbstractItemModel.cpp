/*
 * Empty base of plot-item models; it only parents the object.
 */
#include "KvAbstractItemModel.h"

KvAbstractItemModel::KvAbstractItemModel(QObject *parent)
    : QObject(parent)
{
}

KvAbstractItemModel::~KvAbstractItemModel() = default;
