#ifndef PICKSTAMPFIXTURE_H
#define PICKSTAMPFIXTURE_H

#include "KvFbFile.h"
#include "KvSegyFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QMetaType>
#include <QVector>

//! What the stamping tests share: SEG-Y and first-break files written byte by byte, the
//! index file as the index writer lays it out, and the expected bytes of a stamped file
//! patched by hand.
namespace PickStampFixture {

//! Traces whose words 201-204 and 237-240 hold 0x0A0B0C00 + k and 0x01020300 + k (k from
//! 0): IEEE samples, FFID 1 + k / 10, channel 1 + k % 10.
KvSegyFile segy(int traces, int samples = 8);
//! 240 + 4 bytes a sample: what segy() lays out.
int traceBytes(int samples = 8);

KvFbRecord record(qint32 ffid, qint32 trace, float time, qint32 status = 1);
KvFbFile fbFile(const QVector<KvFbRecord> &records);

//! One 16-byte little-endian record a trace (FFID, channel, offset, trace number) of
//! \a file, as the SEG-Y index file holds them.
QByteArray indexBytes(const KvSegyFile &file);

struct Patch
{
    int trace; //!< 1-based
    qint32 value;
};
//! \a bytes with each patch's value stored big-endian at 3600 + (k - 1) * trBytes +
//! startByte - 1, in order.
QByteArray patched(QByteArray bytes, int trBytes, int startByte, const QVector<Patch> &patches);
//! Every trace of \a traces, in order, patched with \a value.
QVector<Patch> everyTrace(int traces, qint32 value);

QByteArray contents(const QString &path);
bool writeBytes(const QString &path, const QByteArray &bytes);

//! Name/value pairs as the job's log writes them: each name right-aligned to the longest,
//! ": ", the value.
QStringList pairLines(const QStringList &pairs);

} // namespace PickStampFixture

Q_DECLARE_METATYPE(PickStampFixture::Patch)

#endif
