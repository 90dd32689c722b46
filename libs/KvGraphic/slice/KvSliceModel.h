#ifndef KVSLICEMODEL_H
#define KVSLICEMODEL_H

#include "KvGraphicGlobal.h"

#include "KvAbstractItemModel.h"

#include <QScopedPointer>
#include <QVector>

class KvSliceModelPrivate;

//! What each column of a screen shows: a SEG-Y trace index for the seismic slice, a
//! first-break record index for the first-break slice.
class KVGRAPHIC_EXPORT KvSliceModel : public KvAbstractItemModel
{
    Q_OBJECT

public:
    explicit KvSliceModel(const QVector<int> &indexes);
    ~KvSliceModel() override;

    const QVector<int> &indexes() const;
    //! Stores a list whose content differs from the current one and announces
    //! dataChanged(), which makes the slice load the new screen; an equal list does nothing.
    void setIndexes(const QVector<int> &indexes);

    //! Times kept for the owner; nothing reads them here.
    const QVector<float> &delTimes() const;
    //! Stores the list, without announcing it.
    void setDelTimes(const QVector<float> &times);

private:
    QScopedPointer<KvSliceModelPrivate> d;
};

#endif
