/*
 * Scale engine that takes the ordinary linear division and then edits only its major ticks at the
 * two bounds. Two flags in private data decide whether each bound gets a tick or loses one; both
 * start enabled. Minor and medium ticks pass through as the linear engine made them.
 */
#include "KvLinearScaleEngine.h"

#include <qwt_scale_div.h>

class KvLinearScaleEnginePrivate
{
public:
    explicit KvLinearScaleEnginePrivate(KvLinearScaleEngine *owner)
        : owner(owner)
    {
    }

    KvLinearScaleEngine *owner;
    bool firstTickEnabled = true;
    bool lastTickEnabled = true;
};

KvLinearScaleEngine::KvLinearScaleEngine(int base)
    : QwtLinearScaleEngine(static_cast<uint>(base))
    , d(new KvLinearScaleEnginePrivate(this))
{
}

KvLinearScaleEngine::~KvLinearScaleEngine() = default;

void KvLinearScaleEngine::enableFirstTick(bool enabled)
{
    d->firstTickEnabled = enabled;
}

bool KvLinearScaleEngine::firstTickEnabled() const
{
    return d->firstTickEnabled;
}

void KvLinearScaleEngine::enableLastTick(bool enabled)
{
    d->lastTickEnabled = enabled;
}

bool KvLinearScaleEngine::lastTickEnabled() const
{
    return d->lastTickEnabled;
}

QwtScaleDiv KvLinearScaleEngine::divideScale(double x1, double x2, int maxMajorSteps,
                                             int maxMinorSteps, double stepSize) const
{
    QwtScaleDiv division =
        QwtLinearScaleEngine::divideScale(x1, x2, maxMajorSteps, maxMinorSteps, stepSize);
    // Only the major tick list is edited and written back.
    QList<double> ticks = division.ticks(QwtScaleDiv::MajorTick);
    // Bounds are compared exactly: a tick the linear engine put on a bound is that bound.
    if (d->firstTickEnabled) {
        // Prepending and appending put the bound ticks at the two ends of the list. Range 0 to 97
        // with linear ticks 0, 20 … 80 gives 0, 20, 40, 60, 80, 97 when the last tick is enabled.
        if (!ticks.contains(x1))
            ticks.prepend(x1);
    } else {
        // Equality is exact, so a tick only near x1 stays; when x1 carries no tick, nothing is
        // removed.
        ticks.removeAll(x1);
    }
    if (d->lastTickEnabled) {
        if (!ticks.contains(x2))
            ticks.append(x2);
    } else {
        ticks.removeAll(x2);
    }
    division.setTicks(QwtScaleDiv::MajorTick, ticks);
    return division;
}
