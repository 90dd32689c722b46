#ifndef ORYXMATH_H
#define ORYXMATH_H

#include "OryxLibsGlobal.h"

// Plain numerical helpers. Angles are in degrees; an azimuth is measured from north (+y)
// turning towards east (+x).

//! Least-squares polynomial of degree n through m points: coef[0] + coef[1] x + ... +
//! coef[n] x^n (coef has room for n + 1 values). False, with coef untouched, when there are
//! fewer points than 1 or than n, when the normal equations are singular (an exactly zero
//! pivot) or when an input or the result is not finite.
ORYXLIBS_EXPORT bool Matrix_PolyFit(const double *x, const double *y, int m, int n, double *coef);

//! The azimuth from (x1, y1) to (x2, y2), in [0, 360). Coincident points give 180.
ORYXLIBS_EXPORT long double azimuthDeg(double x1, double y1, double x2, double y2);

//! The corners of a rectangle laid out from corner 0 (x[0], y[0]): side a along the azimuth,
//! side b to its left (along azimuth - 90). Fills elements 1 (end of side a), 2 (the opposite
//! corner) and 3 (end of side b). Azimuths below 0 or from 360 on are ignored unless they are
//! whole multiples of 90, which are taken modulo 360.
ORYXLIBS_EXPORT void cornersCoor(long double azimuth, double a, double b, double *x, double *y);

//! (p1 + (p3 + p4) p5 p2) ^ p6.
ORYXLIBS_EXPORT double expOffset2Time(double p1, double p2, double p3, double p4, double p5,
                                      double p6);

#endif
