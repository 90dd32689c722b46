/*
 * Holds the one first-break record a mark draws. `setDefine` stores only a record unequal to the
 * current one and then emits `dataChanged`, so storing an equal record emits nothing.
 */
#include "KvFBModel.h"

class KvFBModelPrivate
{
public:
    KvFBModelPrivate(KvFBModel *owner, const KvFBDefine &define)
        : owner(owner)
        , define(define)
    {
    }

    KvFBModel *owner;
    KvFBDefine define;
};

KvFBModel::KvFBModel(const KvFBDefine &define)
    : d(new KvFBModelPrivate(this, define))
{
}

KvFBModel::~KvFBModel() = default;

const KvFBDefine &KvFBModel::define() const
{
    return d->define;
}

void KvFBModel::setDefine(const KvFBDefine &define)
{
    if (define == d->define)
        return;
    d->define = define;
    emit dataChanged();
}
