#ifndef KVSCENEMODEL_H
#define KVSCENEMODEL_H

#include "KvGraphicGlobal.h"

#include "KvAbstractItemModel.h"

#include <QScopedPointer>
#include <QString>

class KvSceneModelPrivate;

//! The two files behind one section view: the SEG-Y file whose traces are shown and the
//! auxiliary file (an index or a first-break file) that chooses and orders them. Both are
//! fixed for the model's life.
class KVGRAPHIC_EXPORT KvSceneModel : public KvAbstractItemModel
{
    Q_OBJECT

public:
    KvSceneModel(const QString &segyFile, const QString &auxiliaryFile);
    ~KvSceneModel() override;

    const QString &segyFile() const;
    const QString &auxiliaryFile() const;

private:
    QScopedPointer<KvSceneModelPrivate> d;
};

#endif
