/*
 * Reads the header file that the splitter writes. setFilename checks the 8-byte count block
 * against the file size and only then keeps the file open. getSegyHeaders maps the 240-byte
 * records of a trace range and decodes each one through readRow, while ffidMapper decodes the run
 * table at the end of the file into FFID trace ranges on first use. The private object holds the
 * open file, both totals, the trace-header definition, the two custom fields and the last error;
 * close() empties it before each new file, so a failed open leaves no file and zero totals.
 * generate creates the file when it is missing by running the splitter under the modal progress
 * dialog.
 */
#include "KvSegyHeaderParser.h"

#include "KvFileMapping.h"
#include "KvMessageBox.h"
#include "KvModalProgress.h"
#include "KvSegyHeaderSpliter.h"
#include "KvTraceHeaderDefineNode.h"
#include "KvTraceHeaderReader.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace {

const int HeaderBytes = 240;
const qint64 CountBytes = 8;

// The size a file must have: two int32 counts, T headers of 240 bytes, then S FFIDs and S run
// counts of 4 bytes each; for T = 1000 and S = 10 that is 8 + 240000 + 80 = 240088 bytes.
qint64 expectedSize(qint64 traces, qint64 shots)
{
    return CountBytes + HeaderBytes * traces + 8 * shots;
}

} // namespace

class KvSegyHeaderParserPrivate
{
public:
    void close();
    void readRow(const char *header, int trace, KvSegyHeaderParser::SegyHeader &row) const;
    qint32 line(const char *header, KvTraceHeaderDefine::Word word, qint32 station) const;
    void readShots();
    static qint32 customWord(const char *header, int position, int width);

    QScopedPointer<QFile> file;
    int totalShots = 0;
    int totalTraces = 0;
    int customPositions[2] = {273, 71};
    int customWidths[2] = {4, 2};
    KvTraceHeaderDefine define;
    QMap<int, QVector2D> ffids;
    QString error;
};

void KvSegyHeaderParserPrivate::close()
{
    file.reset();
    totalShots = 0;
    totalTraces = 0;
    ffids.clear();
}

qint32 KvSegyHeaderParserPrivate::line(const char *header, KvTraceHeaderDefine::Word word,
                                       qint32 station) const
{
    const int position = define.pos[word];
    if (position < 1)
        return 1;
    if (position > HeaderBytes)
        return station / position;
    return KvTraceHeaderReader::readWord(header, position, define.bytes[word]);
}

// Custom words come from two plain boxes, so any position and byte count may arrive: only
// whole 1-, 2- and 4-byte words inside the header are read.
qint32 KvSegyHeaderParserPrivate::customWord(const char *header, int position, int width)
{
    if ((width != 1 && width != 2 && width != 4) || position < 1
        || position + width - 1 > HeaderBytes)
        return 0;
    // Positions are 1-based, so position 71 with width 2 reads the bytes at offsets 70 and 71,
    // big-endian.
    const char *p = header + position - 1;
    switch (width) {
    case 1:
        // The byte is taken as signed, so its sign carries into the int32.
        return qint32(qint8(*p));
    case 2:
        return qint32(qFromBigEndian<qint16>(p));
    default:
        return qFromBigEndian<qint32>(p);
    }
}

void KvSegyHeaderParserPrivate::readRow(const char *header, int trace,
                                        KvSegyHeaderParser::SegyHeader &row) const
{
    using W = KvTraceHeaderDefine;
    // Each standard word is read at the position and byte count that the definition gives it.
    const auto word = [&](W::Word w) {
        return KvTraceHeaderReader::readWord(header, define.pos[w], define.bytes[w]);
    };
    // trace_no is 1-based, one more than the trace index in the file.
    row.trace_no = trace + 1;
    row.ffid = word(W::Ffid);
    row.channel_no = word(W::ChannelNo);
    row.offset = word(W::Offset);
    row.group_elev = word(W::GroupElev);
    row.source_elev = word(W::SourceElev);
    row.source_depth = word(W::SourceDepth);
    row.source_x = word(W::SourceX);
    row.source_y = word(W::SourceY);
    row.group_x = word(W::GroupX);
    row.group_y = word(W::GroupY);
    row.source_stat = word(W::SourceStat);
    row.group_stat = word(W::GroupStat);
    // The line words come after the station words because a line position above 240 divides the
    // station word just read.
    row.source_line = line(header, W::SourceLine, row.source_stat);
    row.group_line = line(header, W::GroupLine, row.group_stat);
    row.custom_one = customWord(header, customPositions[0], customWidths[0]);
    row.custom_two = customWord(header, customPositions[1], customWidths[1]);
}

void KvSegyHeaderParserPrivate::readShots()
{
    if (!file || totalShots == 0)
        return;
    // The run table follows the last trace header: S FFIDs, then S counts, all little-endian
    // int32.
    const qint64 bytes = 8 * qint64(totalShots);
    QByteArray table;
    if (file->seek(CountBytes + HeaderBytes * qint64(totalTraces)))
        table = file->read(bytes);
    // A short read sets error and leaves ffids empty, so ffidMapper tries again on its next call.
    if (table.size() != bytes) {
        error = KvSegyHeaderParser::tr("Cannot read the shots of the header file %1.")
                    .arg(file->fileName());
        return;
    }
    QMap<int, QVector2D> map;
    qint64 first = 0;
    // Runs are stored in file order, so each run's first trace is the sum of the earlier counts:
    // counts 3 and 2 give the ranges (0, 2) and (3, 4).
    for (int i = 0; i < totalShots; ++i) {
        const qint32 ffid = qFromLittleEndian<qint32>(table.constData() + 4 * i);
        const qint32 count = qFromLittleEndian<qint32>(table.constData() + 4 * (totalShots + i));
        // Every run must hold at least one trace, and the runs together must fit within
        // totalTraces; a damaged table sets error and no partial map is kept.
        if (count <= 0 || first + count > totalTraces) {
            error = KvSegyHeaderParser::tr("The header file %1 is damaged.").arg(file->fileName());
            return;
        }
        // insert replaces an earlier run with the same FFID, so the last run of an FFID wins.
        map.insert(ffid, QVector2D(float(first), float(first + count - 1)));
        first += count;
    }
    ffids = map;
}

// operator== compares raw bytes with memcmp, which matches comparing the words only while the
// struct has no padding.
static_assert(sizeof(KvSegyHeaderParser::SegyHeader) == 17 * sizeof(qint32),
              "seventeen int32, no padding");

bool KvSegyHeaderParser::SegyHeader::operator==(const SegyHeader &other) const
{
    return std::memcmp(this, &other, sizeof(SegyHeader)) == 0;
}

KvSegyHeaderParser::KvSegyHeaderParser(const QString &headerPath, QObject *parent)
    : QObject(parent)
    , d(new KvSegyHeaderParserPrivate)
{
    setFilename(headerPath);
}

KvSegyHeaderParser::~KvSegyHeaderParser() = default;

void KvSegyHeaderParser::setFilename(const QString &headerPath)
{
    // Closing first means any failure below leaves no file and both totals at 0.
    d->close();
    d->error.clear();
    QScopedPointer<QFile> file(new QFile(headerPath));
    if (!file->open(QIODevice::ReadOnly)) {
        d->error = tr("Cannot open the header file %1.").arg(headerPath);
        return;
    }
    const QByteArray counts = file->read(CountBytes);
    const bool whole = counts.size() == CountBytes;
    // A short count block reads as -1, which the check below rejects; more shots than traces is
    // rejected too, because each run holds at least one trace.
    const qint32 traces = whole ? qFromLittleEndian<qint32>(counts.constData()) : -1;
    const qint32 shots = whole ? qFromLittleEndian<qint32>(counts.constData() + 4) : -1;
    // Counts are checked against the size before anything is mapped or read by them.
    if (traces < 0 || shots < 0 || shots > traces
        || file->size() != expectedSize(traces, shots)) {
        d->error = tr("The header file %1 is damaged.").arg(headerPath);
        return;
    }
    // The file is kept only after it has passed the checks; on failure the local pointer closes
    // it.
    d->file.swap(file);
    d->totalTraces = traces;
    d->totalShots = shots;
}

QString KvSegyHeaderParser::filename() const
{
    return d->file ? d->file->fileName() : QString();
}

QString KvSegyHeaderParser::errorString() const
{
    return d->error;
}

int KvSegyHeaderParser::totalTraces() const
{
    return d->totalTraces;
}

int KvSegyHeaderParser::totalShots() const
{
    return d->totalShots;
}

void KvSegyHeaderParser::setTraceHeaderDefine(const KvTraceHeaderDefine &define)
{
    d->define = define;
}

void KvSegyHeaderParser::setCustomField(int index, int position, int width)
{
    if (index < 0 || index > 1)
        return;
    d->customPositions[index] = position;
    d->customWidths[index] = width;
}

int KvSegyHeaderParser::getSegyHeaders(QVector<SegyHeader> &rows, int first, int count)
{
    if (!d->file)
        return 0;
    // The count is clipped to the traces left: with 100 traces, first 95 and count 10 give 5; a
    // first outside the file or a negative count gives 0.
    const int n = first < 0 || first >= d->totalTraces
                      ? 0
                      : qMax(0, qMin(d->totalTraces - first, count));
    rows.resize(n);
    if (n == 0)
        return 0;
    // A file shorter than its count, or cut short by another program while it is read,
    // gives no rows.
    const KvFileMapping mapping(*d->file, CountBytes + HeaderBytes * qint64(first),
                                HeaderBytes * qint64(n));
    if (!mapping.data())
        return 0;
    for (int k = 0; k < n; ++k)
        d->readRow(mapping.data() + HeaderBytes * qint64(k), first + k, rows[k]);
    // intact() is checked after the rows were decoded, so rows read from bytes that changed in the
    // meantime are reported as 0.
    return mapping.intact() ? n : 0;
}

const QMap<int, QVector2D> &KvSegyHeaderParser::ffidMapper()
{
    // The run table is read on first use; while it stays empty (no shots, or a failed read), each
    // call tries again.
    if (d->ffids.isEmpty())
        d->readShots();
    return d->ffids;
}

QString KvSegyHeaderParser::generate(const QString &segyPath, QWidget *parent)
{
    const QFileInfo segy(segyPath);
    if (!segy.isFile())
        return QString();
    const QString suffix = segy.suffix();
    if (suffix.compare(QLatin1String("sgy"), Qt::CaseInsensitive) != 0
        && suffix.compare(QLatin1String("segy"), Qt::CaseInsensitive) != 0)
        return QString();
    // The suffix is cut off and "hed" put in its place, keeping the dot: "a/b.SGY" becomes
    // "a/b.hed".
    const QString headerPath = segyPath.left(segyPath.size() - suffix.size())
                               + QStringLiteral("hed");
    // An existing header file is returned as it stands, without being split again.
    if (QFile::exists(headerPath))
        return headerPath;

    KvSegyHeaderSpliter spliter(segyPath, headerPath);
    // Without a definition the split would refuse to run, so the user is warned before any dialog
    // is shown.
    if (!spliter.hasTraceHeaderDefine()) {
        KvMessageBox::warning(parent, QObject::tr("Warning"),
                              KvTraceHeaderDefineNode::readFailure(), QMessageBox::Ok);
        return QString();
    }
    const KvModalProgress::Texts texts{tr("SEGY Header Extractor"),
                                       tr("Extracting SEGY Header Information..."),
                                       tr("Cancel")};
    // The lambda always reports a start, so exec never returns NotStarted here.
    const KvModalProgress::Outcome outcome = KvModalProgress::exec(
        &spliter, [&spliter] { spliter.start(); return true; }, texts, parent);
    if (outcome == KvModalProgress::Cancelled) {
        // The splitter has been stopped and waited for, so no write is under way; any file found
        // at the path is removed, so a cancelled extraction leaves none.
        if (QFile::exists(headerPath) && !QFile::remove(headerPath))
            KvMessageBox::warning(parent, QObject::tr("Warning"),
                                  tr("Cannot remove %1!!!").arg(headerPath), QMessageBox::Ok);
        return QString();
    }
    // A worker that ended on its own without writing, for instance on a read error, is reported
    // with the splitter's reason.
    if (!spliter.isWritten()) {
        KvMessageBox::warning(parent, QObject::tr("Warning"), spliter.errorString(),
                              QMessageBox::Ok);
        return QString();
    }
    return headerPath;
}
