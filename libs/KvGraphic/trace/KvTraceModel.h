#ifndef KVTRACEMODEL_H
#define KVTRACEMODEL_H

#include "KvGraphicGlobal.h"

#include "KvAbstractItemModel.h"
#include "KvTraceIdHeader.h"

#include <QScopedPointer>
#include <QVector2D>
#include <QVector>

class KvTraceModelPrivate;

//! The data of one shown trace: its identity, the samples of the shown time range and that
//! range. The setters announce nothing; whoever changes the model calls the controller's
//! update() afterwards, so that several changes cost one curve rebuild.
class KVGRAPHIC_EXPORT KvTraceModel : public KvAbstractItemModel
{
    Q_OBJECT

public:
    //! Time range (0, 0).
    KvTraceModel(const KvTraceIdHeader &header, const QVector<double> &samples);
    ~KvTraceModel() override;

    const KvTraceIdHeader &header() const;
    //! The samples, the first at timeRange().x(), evenly spaced up to timeRange().y().
    const QVector<double> &data() const;
    //! (first time, last time) of the samples in ms.
    const QVector2D &timeRange() const;

    void setHeader(const KvTraceIdHeader &header);
    //! Takes the samples (shared with the caller, not copied).
    void setData(const QVector<double> &samples);
    //! The samples, the model left with none: the caller holds their only share and can write
    //! a new trace over their storage without a copy.
    QVector<double> takeData();
    void setTimeRange(const QVector2D &range);

private:
    QScopedPointer<KvTraceModelPrivate> d;
};

#endif
