#ifndef DENSITYCELL_H
#define DENSITYCELL_H

#include <QtGlobal>

//! One cell of the density grid: its lower offset edge (m), its lower time edge (ms) and
//! the picks counted in it.
struct DensityCell
{
    qint32 offset = 0;
    qint32 time = 0;
    qint32 count = 0;
};

#endif
