/*
 * Stores one trace's header, samples and time range in a private object; the setters replace
 * values without announcing them, and takeData() moves the samples out, leaving the model empty.
 */
#include "KvTraceModel.h"

#include <utility>

class KvTraceModelPrivate
{
public:
    KvTraceModelPrivate(KvTraceModel *owner, const KvTraceIdHeader &header,
                        const QVector<double> &samples)
        : owner(owner)
        , header(header)
        , samples(samples)
    {
    }

    KvTraceModel *owner;
    KvTraceIdHeader header;
    QVector<double> samples;
    QVector2D timeRange;
};

KvTraceModel::KvTraceModel(const KvTraceIdHeader &header, const QVector<double> &samples)
    : d(new KvTraceModelPrivate(this, header, samples))
{
}

KvTraceModel::~KvTraceModel() = default;

const KvTraceIdHeader &KvTraceModel::header() const
{
    return d->header;
}

const QVector<double> &KvTraceModel::data() const
{
    return d->samples;
}

const QVector2D &KvTraceModel::timeRange() const
{
    return d->timeRange;
}

void KvTraceModel::setHeader(const KvTraceIdHeader &header)
{
    // Either way the stored header ends up equal to the argument.
    if (header != d->header)
        d->header = header;
}

void KvTraceModel::setData(const QVector<double> &samples)
{
    // Equal samples stored again are the same samples; sharing the array costs less than
    // comparing it.
    d->samples = samples;
}

QVector<double> KvTraceModel::takeData()
{
    // The model keeps an empty vector, so data() is empty afterwards and curvePoints() draws the
    // baseline alone until setData() stores samples again.
    return std::exchange(d->samples, QVector<double>());
}

void KvTraceModel::setTimeRange(const QVector2D &range)
{
    d->timeRange = range;
}
