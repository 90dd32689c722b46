#ifndef LINEARCOLORMAPRGB_H
#define LINEARCOLORMAPRGB_H

#include <qwt_color_map.h>

//! The density colours: blue at 0 to red at 1, interpolated in RGB. Its user adds the stops
//! in between.
class LinearColorMapRGB : public QwtLinearColorMap
{
public:
    LinearColorMapRGB();
    ~LinearColorMapRGB() override;
};

#endif
