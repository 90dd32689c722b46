/*
 * An item delegate that paints an entry in red when no file or folder of that name exists.
 */
#include "KvFileItemDelegate.h"

#include <QFile>

KvFileItemDelegate::KvFileItemDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void KvFileItemDelegate::drawDisplay(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QRect &rect, const QString &text) const
{
    if (QFile::exists(text)) {
        QItemDelegate::drawDisplay(painter, option, rect, text);
        return;
    }
    // A copy of the option is changed, so the palette that the view passed in is left untouched.
    QStyleOptionViewItem missing(option);
    missing.palette.setBrush(QPalette::All, QPalette::Text, QBrush(Qt::red));
    QItemDelegate::drawDisplay(painter, missing, rect, text);
}
