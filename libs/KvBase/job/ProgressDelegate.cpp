/*
 * Standard item painting, with every item given a fixed 120 by 20 pixels.
 */
#include "ProgressDelegate.h"

ProgressDelegate::ProgressDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

QSize ProgressDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(120, 20);
}
