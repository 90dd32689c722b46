/*
 * Turns SEG-Y binary-header values and the file size into display texts. The trace count is the
 * bytes after the 3600-byte file header divided by one trace's size: its 240-byte header plus
 * samples times bytes per sample.
 */
#include "SeisSummaryInfo.h"

#include <algorithm>

namespace {

const qint64 FileHeaderBytes = 3600;
const qint64 TraceHeaderBytes = 240;

} // namespace

QString SeisSummaryInfo::sizeText() const
{
    const QString exact = tr("%L1").arg(fileSize);
    QString value = exact;
    QString unit = tr("Bytes");
    // Example: 5,000,000 bytes gives x = 4882.8 KB. That is above 1024, so x becomes 4.77 and the
    // unit MB. A size of exactly 1024 stays in Bytes.
    if (fileSize > 1024) {
        const QString larger[] = {tr("MB"), tr("GB"), tr("TB")};
        double x = double(fileSize) / 1024.0;
        unit = tr("KB");
        for (const QString &next : larger) {
            if (x <= 1024.0)
                break;
            x /= 1024.0;
            unit = next;
        }
        value = QString::number(x, 'f', 2);
    }
    return value + QLatin1Char(' ') + unit + QStringLiteral(" (") + exact + QLatin1Char(' ')
           + tr("bytes") + QStringLiteral(") ");
}

QString SeisSummaryInfo::formatText() const
{
    switch (formatCode) {
    case 1:
        return tr("4-byte IBM floating-point");
    case 2:
        return tr("4-byte, two's complement integer");
    case 3:
        return tr("2-byte, two's complement integer");
    case 4:
        return tr("4-byte fixed-point with gain");
    case 5:
        return tr("4-byte IEEE floating-point");
    case 8:
        return tr("1-byte, two's complement integer");
    default:
        return QString();
    }
}

QString SeisSummaryInfo::intervalText() const
{
    return QString::number(sampleInterval) + QLatin1Char(' ') + tr("microsecond");
}

QString SeisSummaryInfo::traceLengthText() const
{
    // Counts intervals between samples, not samples. For example, 1001 samples at 2000 µs give
    // 1000 × 2000 / 1000 = 2000 ms. The product is taken in 64 bits.
    const qint64 ms = qint64(std::max(samplesPerTrace - 1, 0)) * sampleInterval / 1000;
    return QString::number(ms) + QLatin1Char(' ') + tr("ms");
}

QString SeisSummaryInfo::tracesText() const
{
    return tr("%L1").arg(traces());
}

int SeisSummaryInfo::bytesPerSample(int formatCode)
{
    switch (formatCode) {
    case 1:
    case 2:
    case 4:
    case 5:
        return 4;
    case 3:
        return 2;
    case 8:
        return 1;
    default:
        return 0;
    }
}

qint64 SeisSummaryInfo::traces() const
{
    const qint64 traceBytes =
        qint64(samplesPerTrace) * bytesPerSample(formatCode) + TraceHeaderBytes;
    // A negative count comes from a damaged samples word; its "trace size" counts nothing.
    if (fileSize < FileHeaderBytes || samplesPerTrace < 0 || traceBytes <= 0)
        return 0;
    // Example: a file of 3600 + 10 × (240 + 1000 × 4) = 46000 bytes, with 1000 samples of code 1,
    // gives 10 traces. A partial last trace is dropped by the integer division.
    return (fileSize - FileHeaderBytes) / traceBytes;
}
