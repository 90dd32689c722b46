#ifndef KVSLICEVIEW_H
#define KVSLICEVIEW_H

#include "KvGraphicGlobal.h"

#include "KvAbstractItemView.h"

#include <QScopedPointer>

class KvSliceViewPrivate;

//! The parent of the views of a slice's items; draws nothing itself.
class KVGRAPHIC_EXPORT KvSliceView : public KvAbstractItemView
{
public:
    explicit KvSliceView(const QString &title = QStringLiteral("slice"));
    ~KvSliceView() override;

private:
    QScopedPointer<KvSliceViewPrivate> d;
};

#endif
