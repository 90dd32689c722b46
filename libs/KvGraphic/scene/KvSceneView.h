#ifndef KVSCENEVIEW_H
#define KVSCENEVIEW_H

#include "KvGraphicGlobal.h"

#include "KvAbstractItemView.h"

#include <QScopedPointer>

class KvSceneViewPrivate;

//! The root of a scene's views: it draws nothing, and attaching it to a plot attaches the
//! views of both slices below it.
class KVGRAPHIC_EXPORT KvSceneView : public KvAbstractItemView
{
public:
    explicit KvSceneView(const QString &title = QStringLiteral("scene"));
    ~KvSceneView() override;

private:
    QScopedPointer<KvSceneViewPrivate> d;
};

#endif
