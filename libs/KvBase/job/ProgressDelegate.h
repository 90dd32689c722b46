#ifndef PROGRESSDELEGATE_H
#define PROGRESSDELEGATE_H

#include "KvBaseGlobal.h"

#include <QItemDelegate>

//! The item delegate of the task monitor's table: standard painting, 120 x 20 pixels an
//! item.
class KVBASE_EXPORT ProgressDelegate : public QItemDelegate
{
public:
    explicit ProgressDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

#endif
