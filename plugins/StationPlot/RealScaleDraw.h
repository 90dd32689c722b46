#ifndef REALSCALEDRAW_H
#define REALSCALEDRAW_H

#include <qwt_scale_draw.h>

//! Map axis labels as whole metres, without digit grouping or exponent (650000, not
//! 6.5e+05).
class RealScaleDraw : public QwtScaleDraw
{
public:
    RealScaleDraw();
    ~RealScaleDraw() override;

    QwtText label(double value) const override;
};

#endif
