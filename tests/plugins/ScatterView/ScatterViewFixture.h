#ifndef SCATTERVIEWFIXTURE_H
#define SCATTERVIEWFIXTURE_H

#include "KvFbFile.h"

//! First-break files for the density plot's tests.
namespace ScatterViewFixture {

//! One record at \a offset (m) and \a time (ms) with \a status.
KvFbRecord pick(qint32 offset, float time, qint32 status = 0);

//! A file with the header's offset range \a minOff to \a maxOff and these records.
KvFbFile file(qint32 minOff, qint32 maxOff, const QVector<KvFbRecord> &records);

//! 48 shots of 120 channels on both sides of the source, offsets 25 m to about 3000 m
//! (header range 0 to 3100): first breaks on a direct arrival at 1800 m/s and a refractor
//! at 4500 m/s behind 40 ms, with a few milliseconds of scatter; one pick in twenty is an
//! error pick (status 2) at a random time. Always the same picks.
KvFbFile twoRefractors();

} // namespace ScatterViewFixture

#endif
