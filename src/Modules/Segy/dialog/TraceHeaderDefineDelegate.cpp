/*
 * Paints each preview cell with a text colour set by its column's flag. The flags are read through
 * the pointer at paint time, so every repaint shows the dialog's latest flags.
 */
#include "TraceHeaderDefineDelegate.h"

#include <QBitArray>

TraceHeaderDefineDelegate::TraceHeaderDefineDelegate(const QBitArray *flags, QObject *parent)
    : QItemDelegate(parent)
    , m_flags(flags)
{
}

TraceHeaderDefineDelegate::~TraceHeaderDefineDelegate() = default;

void TraceHeaderDefineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    const int column = index.column();
    // A column outside the flag array counts as implausible and is drawn red.
    const bool plausible = column >= 0 && column < m_flags->size() && m_flags->testBit(column);
    QStyleOptionViewItem coloured(option);
    coloured.palette.setColor(QPalette::Text, plausible ? Qt::black : Qt::red);
    QItemDelegate::paint(painter, coloured, index);
}
