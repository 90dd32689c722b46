/*
 * Keeps the SEG-Y and auxiliary file names of a scene model in a private object. The constructor
 * sets them once, and the getters hand them out by const reference.
 */
#include "KvSceneModel.h"

class KvSceneModelPrivate
{
public:
    KvSceneModelPrivate(KvSceneModel *owner, const QString &segyFile,
                        const QString &auxiliaryFile)
        : owner(owner)
        , segyFile(segyFile)
        , auxiliaryFile(auxiliaryFile)
    {
    }

    KvSceneModel *owner;
    QString segyFile;
    QString auxiliaryFile;
};

KvSceneModel::KvSceneModel(const QString &segyFile, const QString &auxiliaryFile)
    : d(new KvSceneModelPrivate(this, segyFile, auxiliaryFile))
{
}

KvSceneModel::~KvSceneModel() = default;

// Nothing here reassigns the name, so the reference stays valid for as long as the model lives.
const QString &KvSceneModel::segyFile() const
{
    return d->segyFile;
}

const QString &KvSceneModel::auxiliaryFile() const
{
    return d->auxiliaryFile;
}
