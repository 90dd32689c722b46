#ifndef KVFILEITEMDELEGATE_H
#define KVFILEITEMDELEGATE_H

#include "KvBaseGlobal.h"

#include <QItemDelegate>

//! Draws an entry that names a missing file in red; the check runs at every repaint.
class KVBASE_EXPORT KvFileItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit KvFileItemDelegate(QObject *parent = nullptr);

protected:
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &text) const override;
};

#endif
