#ifndef PROJECTNAMEDELEGATE_H
#define PROJECTNAMEDELEGATE_H

#include "KvQuillonGlobal.h"

#include <QItemDelegate>

//! Paints a list of the user's project names, a name in red when its project's data folder
//! does not exist. Reads the project at every paint, so a changed folder shows at once.
class KVQUILLON_EXPORT ProjectNameDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit ProjectNameDelegate(QObject *parent = nullptr);
    ~ProjectNameDelegate() override;

protected:
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &text) const override;
};

#endif
