#include "TraceTableShot.h"

#include "OryxFileMapping.h"
#include "OryxSegy.h"

#include <QFile>

namespace {

qint32 customWord(const char *header, TraceTableShot::Word word)
{
    return word.bytes == 4 ? OryxSegy::read4ByteHdrParMem(header, word.position)
                           : OryxSegy::read2ByteHdrParMem(header, word.position);
}

} // namespace

TraceTableShot::Result TraceTableShot::read(const QString &segyName, const OryxHeaderDef &def,
                                            int first, int last, Word custom1, Word custom2)
{
    m_records.clear();
    m_customs.clear();
    QFile file(segyName);
    if (!file.open(QIODevice::ReadOnly))
        return Result::NotOpened;
    OryxSegy segy(&file);
    segy.copyHdrDef(def);
    const qint64 count = qint64(last) - first + 1;
    const qint64 traceBytes = segy.trBytes();
    if (count <= 0 || first < 0 || traceBytes <= 0)
        return Result::Read;
    // One mapping over the shot's traces; one that does not fit the file gives no rows.
    const OryxFileMapping traces(&file, OryxSegy::FileHeaderBytes + first * traceBytes,
                                 count * traceBytes);
    if (!traces.data())
        return Result::Read;
    m_records.reserve(int(count));
    m_customs.reserve(int(count));
    for (qint64 k = 0; k < count; ++k) {
        const char *header = traces.data() + k * traceBytes;
        m_records.append(segy.getTrHeaderPars(header));
        m_customs.append({customWord(header, custom1), customWord(header, custom2)});
    }
    // Nor does one that the file lost part of while it was read.
    if (!traces.intact())
        clear();
    return Result::Read;
}
