/*
 * Holds a slice's column indexes and a list of times in a private object; changing the indexes to
 * a different list emits dataChanged(), while the times are replaced silently.
 */
#include "KvSliceModel.h"

class KvSliceModelPrivate
{
public:
    KvSliceModelPrivate(KvSliceModel *owner, const QVector<int> &indexes)
        : owner(owner)
        , indexes(indexes)
    {
    }

    KvSliceModel *owner;
    QVector<int> indexes;
    QVector<float> delTimes;
};

KvSliceModel::KvSliceModel(const QVector<int> &indexes)
    : d(new KvSliceModelPrivate(this, indexes))
{
}

KvSliceModel::~KvSliceModel() = default;

const QVector<int> &KvSliceModel::indexes() const
{
    return d->indexes;
}

void KvSliceModel::setIndexes(const QVector<int> &indexes)
{
    // QVector compares element by element, so an equal list held in another array still emits
    // nothing.
    if (indexes == d->indexes)
        return;
    d->indexes = indexes;
    emit dataChanged();
}

const QVector<float> &KvSliceModel::delTimes() const
{
    return d->delTimes;
}

void KvSliceModel::setDelTimes(const QVector<float> &times)
{
    d->delTimes = times;
}
