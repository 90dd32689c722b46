#ifndef KVFBMODEL_H
#define KVFBMODEL_H

#include "KvGraphicGlobal.h"

#include "KvAbstractItemModel.h"
#include "KvFBDefine.h"

#include <QScopedPointer>

class KvFBModelPrivate;

//! The first-break record that one mark shows.
class KVGRAPHIC_EXPORT KvFBModel : public KvAbstractItemModel
{
    Q_OBJECT

public:
    explicit KvFBModel(const KvFBDefine &define);
    ~KvFBModel() override;

    const KvFBDefine &define() const;
    //! Stores a record unequal to the current one and announces dataChanged(), which
    //! redraws the mark.
    void setDefine(const KvFBDefine &define);

private:
    QScopedPointer<KvFBModelPrivate> d;
};

#endif
