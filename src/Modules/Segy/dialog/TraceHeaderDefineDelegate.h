#ifndef TRACEHEADERDEFINEDELEGATE_H
#define TRACEHEADERDEFINEDELEGATE_H

#include <QItemDelegate>

class QBitArray;

//! Draws the cells of the trace-header preview in black where the column's word flag is
//! set and in red where it is clear. The flags belong to the dialog and outlive the
//! delegate.
class TraceHeaderDefineDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit TraceHeaderDefineDelegate(const QBitArray *flags, QObject *parent = nullptr);
    ~TraceHeaderDefineDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    const QBitArray *m_flags;
};

#endif
