#ifndef KVLINEARSCALEENGINE_H
#define KVLINEARSCALEENGINE_H

#include "KvBaseGlobal.h"

#include <QScopedPointer>

#include <qwt_scale_engine.h>

class KvLinearScaleEnginePrivate;

//! A linear scale engine that puts a major tick on each bound of the axis, or keeps one
//! away from it, whatever the linear division placed there.
class KVBASE_EXPORT KvLinearScaleEngine : public QwtLinearScaleEngine
{
public:
    //! \a base is the logarithm base of the linear engine. Both bound ticks are enabled.
    explicit KvLinearScaleEngine(int base = 10);
    ~KvLinearScaleEngine() override;

    //! With the first tick enabled the first bound (x1) always carries a major tick;
    //! disabled, it never does.
    void enableFirstTick(bool enabled);
    bool firstTickEnabled() const;

    //! The same for the second bound (x2).
    void enableLastTick(bool enabled);
    bool lastTickEnabled() const;

protected:
    //! The linear division of [x1, x2], with the major ticks on the bounds added or taken
    //! away as the two flags say; minor and medium ticks stay as the linear engine made them.
    QwtScaleDiv divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                            double stepSize = 0.0) const override;

private:
    QScopedPointer<KvLinearScaleEnginePrivate> d;
};

#endif
