/*
 * Reads calibrated first-break files. Header parsing, record reads and FFID runs are left to the
 * shared OryxFBFile code held as the private part. This class adds its own 22 column titles and
 * widths for printed lines. The constructor copies any header error into errorString, then fills
 * the titles, translated at that moment, and the widths.
 */
#include "OryxCAL.h"

#include "OryxFBFile.h"

#include <QTemporaryFile>

namespace {

constexpr int Columns = 22;

// Marked for translation only, so the titles are translated at run time by setCalParNames under
// the "OryxCAL" context. The order must match Widths and the record's fields.
const char *const Names[Columns] = {
    QT_TRANSLATE_NOOP("OryxCAL", "fb_no"),    QT_TRANSLATE_NOOP("OryxCAL", "ffid"),
    QT_TRANSLATE_NOOP("OryxCAL", "channel"),  QT_TRANSLATE_NOOP("OryxCAL", "pick_t"),
    QT_TRANSLATE_NOOP("OryxCAL", "offset"),   QT_TRANSLATE_NOOP("OryxCAL", "g_elev"),
    QT_TRANSLATE_NOOP("OryxCAL", "s_elev"),   QT_TRANSLATE_NOOP("OryxCAL", "s_depth"),
    QT_TRANSLATE_NOOP("OryxCAL", "source_x"), QT_TRANSLATE_NOOP("OryxCAL", "source_y"),
    QT_TRANSLATE_NOOP("OryxCAL", "group_x"),  QT_TRANSLATE_NOOP("OryxCAL", "group_y"),
    QT_TRANSLATE_NOOP("OryxCAL", "s_line"),   QT_TRANSLATE_NOOP("OryxCAL", "s_stat"),
    QT_TRANSLATE_NOOP("OryxCAL", "g_line"),   QT_TRANSLATE_NOOP("OryxCAL", "g_stat"),
    QT_TRANSLATE_NOOP("OryxCAL", "status"),   QT_TRANSLATE_NOOP("OryxCAL", "sr_t"),
    QT_TRANSLATE_NOOP("OryxCAL", "ref_t"),    QT_TRANSLATE_NOOP("OryxCAL", "trace_no"),
    QT_TRANSLATE_NOOP("OryxCAL", "res_one"),  QT_TRANSLATE_NOOP("OryxCAL", "res_two"),
};

// One width per entry of Names, in the same order.
const int Widths[Columns] = {11, 11, 8, 8, 8, 8, 8, 12, 12, 12, 12,
                             11, 11, 11, 11, 8,  8, 8, 8,  12, 8,  8};

} // namespace

class OryxCALPrivate : public OryxFBFile
{
public:
    using OryxFBFile::OryxFBFile;

    QStringList names;
    int widths[Columns] = {};
};

OryxCAL::OryxCAL(QFile *file, QObject *parent)
    : d(new OryxCALPrivate(file))
{
    Q_UNUSED(parent)
    init();
}

OryxCAL::OryxCAL(QTemporaryFile *file, QObject *parent)
    : OryxCAL(static_cast<QFile *>(file), parent)
{
}

OryxCAL::~OryxCAL() = default;

void OryxCAL::init()
{
    // The shared part reports a header problem through its error string, and isValid() means only
    // that this string is empty.
    if (!d->error.isEmpty())
        setErrorString(d->error);
    setCalParNames();
    setCalParWidth();
}

void OryxCAL::setCalParNames()
{
    d->names.clear();
    // Called again, it rebuilds the titles in the language current at that moment.
    for (const char *name : Names)
        d->names.append(tr(name));
}

void OryxCAL::setCalParWidth()
{
    std::copy(std::begin(Widths), std::end(Widths), d->widths);
}

bool OryxCAL::isValid() const
{
    return d->error.isEmpty();
}

int OryxCAL::fbNum() const
{
    return d->fbNum;
}

int OryxCAL::polarity() const
{
    return d->polarity;
}

int OryxCAL::minOff() const
{
    return d->minOff;
}

int OryxCAL::maxOff() const
{
    return d->maxOff;
}

calRec OryxCAL::fetchCalRec(int i)
{
    // A record outside the file comes back as the default record.
    return d->record<calRec>(i);
}

bool OryxCAL::readCalData(int first, int count, QVector<calRec> &out)
{
    return d->readBlock(first, count, out);
}

void OryxCAL::calFFIDIndex(QVector<ffidIndex> &runs)
{
    d->ffidRuns(runs);
}

QString OryxCAL::printCalTitle()
{
    return OryxFBFile::title(d->names, d->widths, 1, Columns - 1);
}

QString OryxCAL::printCalRec(calRec &rec, const bool &fullLine)
{
    using F = OryxFBFile;
    // The full line appends six fields whose widths equal Widths entries 16 to 21 (8, 8, 8, 12, 8,
    // 8), so change both together.
    QString line = F::leadingCells(rec);
    if (fullLine) {
        line += F::cell(rec.status, 8) + F::cell(rec.sr_t, 8) + F::cell(rec.ref_t, 8)
                + F::cell(rec.trace_no, 12) + F::cell(rec.res_one, 8) + F::cell(rec.res_two, 8);
    }
    return line;
}
