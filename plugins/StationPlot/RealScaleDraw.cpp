/*
 * Labels axis ticks in fixed notation without decimals, as 650000 rather than 6.5e+05.
 */
#include "RealScaleDraw.h"

#include <qwt_text.h>

RealScaleDraw::RealScaleDraw() = default;

RealScaleDraw::~RealScaleDraw() = default;

QwtText RealScaleDraw::label(double value) const
{
    return QwtText(QString::number(value, 'f', 0));
}
