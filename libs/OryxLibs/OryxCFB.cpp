/*
 * Reads compact first-break files. The constructor reads the packed 16-byte header once and stores
 * its fields and the file size. A file is marked valid only when its size equals the header plus
 * fbNum 12-byte records. Record reads are bounded by the number of whole records the file actually
 * holds, so they also work on an invalid file as far as its bytes go.
 */
#include "OryxCFB.h"

#include "OryxFileIo.h"

class OryxCFBPrivate
{
public:
    QFile *file = nullptr;
    qint64 fileSize = 0;
    qint32 fbNum = 0;
    qint16 sampleRate = 0;
    qint16 pickPol = 0;
    qint32 absMinOff = 0;
    qint32 absMaxOff = 0;
    bool valid = false;

    // Counts records from the file size rather than fbNum, so a file with a wrong count is read
    // only as far as its bytes go.
    qint64 records() const
    {
        return OryxFileIo::wholeRecords(fileSize, OryxCFB::HeaderBytes, OryxCFB::RecordBytes);
    }
};

namespace {

#pragma pack(push, 1)
// Packed to match the on-disk layout byte for byte, and the static_assert keeps it at 16 bytes.
struct Header
{
    qint32 fbNum;
    qint16 sampleRate;
    qint16 pickPol;
    qint32 absMinOff;
    qint32 absMaxOff;
};
#pragma pack(pop)
static_assert(sizeof(Header) == OryxCFB::HeaderBytes, "the compact header is 16 bytes");

} // namespace

OryxCFB::OryxCFB(QFile *file, QObject *parent)
    : d(new OryxCFBPrivate)
{
    Q_UNUSED(parent)
    d->file = file;
    init();
}

OryxCFB::~OryxCFB() = default;

void OryxCFB::init()
{
    // A null file gives size 0 and a failed header read, leaving the object invalid.
    d->fileSize = d->file ? d->file->size() : 0;
    const QString name = d->file ? d->file->fileName() : QString();
    Header header = {};
    if (OryxFileIo::readAt(d->file, 0, &header, HeaderBytes) < HeaderBytes) {
        setErrorString(tr("Error: the compact first-break file %1 is shorter than its header.")
                           .arg(name));
        return;
    }
    d->fbNum = header.fbNum;
    d->sampleRate = header.sampleRate;
    d->pickPol = header.pickPol;
    d->absMinOff = header.absMinOff;
    d->absMaxOff = header.absMaxOff;
    // A negative count is rejected before the 64-bit product. Example: fbNum 100 needs exactly 16
    // + 1200 = 1216 bytes, and a longer file is as invalid as a shorter one.
    d->valid = d->fbNum >= 0 && d->fileSize == HeaderBytes + qint64(RecordBytes) * d->fbNum;
    if (!d->valid) {
        setErrorString(tr("Error: the compact first-break file %1 is incomplete: it counts %2 "
                          "records, but holds %3 bytes of records.")
                           .arg(name)
                           .arg(d->fbNum)
                           .arg(d->fileSize - HeaderBytes));
    }
}

bool OryxCFB::isValid() const
{
    return d->valid;
}

qint64 OryxCFB::fileSize() const
{
    return d->fileSize;
}

int OryxCFB::fbNum() const
{
    return d->fbNum;
}

short OryxCFB::sampleRate() const
{
    return d->sampleRate;
}

short OryxCFB::pickPol16Int() const
{
    return d->pickPol;
}

int OryxCFB::absMinOff() const
{
    return d->absMinOff;
}

int OryxCFB::absMaxOff() const
{
    return d->absMaxOff;
}

cfbRec OryxCFB::getOneCFBRec(int i)
{
    // Index checks use whole records in the file, not fbNum. A missing record gives a default
    // cfbRec.
    if (!OryxFileIo::recordsInFile(d->fileSize, HeaderBytes, RecordBytes, i, 1))
        return cfbRec();
    return OryxFileIo::readRecord<cfbRec>(d->file, HeaderBytes + qint64(RecordBytes) * i);
}

void OryxCFB::getMultiCFBRec(int first, int count, QVector<cfbRec> &out)
{
    // A request out of range leaves out as it was.
    if (first < 0 || count <= 0 || first >= d->records())
        return;
    // Example: first 8, count 10, an out of 5 entries and 10 records in the file give n =
    // min(min(10, 5), 10 - 8) = 2. Only out[0] and out[1] are overwritten.
    const qint64 n = qMin<qint64>(qMin<qint64>(count, out.size()), d->records() - first);
    OryxFileIo::readAt(d->file, HeaderBytes + qint64(RecordBytes) * first, out.data(),
                       n * RecordBytes);
}
