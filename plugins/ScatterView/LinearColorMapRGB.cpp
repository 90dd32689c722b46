/*
 * Only sets the base map's end colours and RGB interpolation.
 */
#include "LinearColorMapRGB.h"

LinearColorMapRGB::LinearColorMapRGB()
    : QwtLinearColorMap(Qt::blue, Qt::red, QwtColorMap::RGB)
{
}

LinearColorMapRGB::~LinearColorMapRGB() = default;
