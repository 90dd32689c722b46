#ifndef REALSCALEDRAW_H
#define REALSCALEDRAW_H

#include <qwt_scale_draw.h>

//! Axis labels as whole numbers, without digit grouping or exponent (12000, not 1.2e+04).
class RealScaleDraw : public QwtScaleDraw
{
public:
    RealScaleDraw();
    ~RealScaleDraw() override;

    QwtText label(double value) const override;
};

#endif
