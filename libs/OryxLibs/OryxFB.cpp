/*
 * Implements the first-break reader on top of an OryxFBPrivate, which is an OryxFBFile that reads
 * and checks the header when it is built and also holds the translated column titles and widths.
 * Construction copies any header error into errorString() and then fills the titles and widths.
 * Record reads and FFID runs go straight to OryxFBFile. The two print methods build fixed-width
 * lines from OryxFBFile's cell helpers.
 */
#include "OryxFB.h"

#include "OryxFBFile.h"

#include <QTemporaryFile>

namespace {

// One entry per column in Names and Widths; index 0 (fb_no) is the record number and is left out
// of the title line.
constexpr int Columns = 21;

// Column titles in column order, marked for translation in the OryxFB context and translated only
// when setFBParNames runs.
const char *const Names[Columns] = {
    QT_TRANSLATE_NOOP("OryxFB", "fb_no"),    QT_TRANSLATE_NOOP("OryxFB", "ffid"),
    QT_TRANSLATE_NOOP("OryxFB", "channel"),  QT_TRANSLATE_NOOP("OryxFB", "pick_t"),
    QT_TRANSLATE_NOOP("OryxFB", "offset"),   QT_TRANSLATE_NOOP("OryxFB", "g_elev"),
    QT_TRANSLATE_NOOP("OryxFB", "s_elev"),   QT_TRANSLATE_NOOP("OryxFB", "s_depth"),
    QT_TRANSLATE_NOOP("OryxFB", "source_x"), QT_TRANSLATE_NOOP("OryxFB", "source_y"),
    QT_TRANSLATE_NOOP("OryxFB", "group_x"),  QT_TRANSLATE_NOOP("OryxFB", "group_y"),
    QT_TRANSLATE_NOOP("OryxFB", "s_line"),   QT_TRANSLATE_NOOP("OryxFB", "s_stat"),
    QT_TRANSLATE_NOOP("OryxFB", "g_line"),   QT_TRANSLATE_NOOP("OryxFB", "g_stat"),
    QT_TRANSLATE_NOOP("OryxFB", "status"),   QT_TRANSLATE_NOOP("OryxFB", "model_t"),
    QT_TRANSLATE_NOOP("OryxFB", "sr_t"),     QT_TRANSLATE_NOOP("OryxFB", "ref_t"),
    QT_TRANSLATE_NOOP("OryxFB", "trace_no"),
};

// Widths[i] is the width that the title line gives to Names[i].
const int Widths[Columns] = {11, 11, 8, 8, 8, 8, 8, 12, 12, 12, 12,
                             11, 11, 11, 11, 8,  8, 8, 8,  8,  12};

} // namespace

class OryxFBPrivate : public OryxFBFile
{
public:
    using OryxFBFile::OryxFBFile;

    QStringList names;
    // Zero until setFBParWidth copies Widths in during construction.
    int widths[Columns] = {};
};

// Building the private object reads and checks the header before init() runs.
OryxFB::OryxFB(QFile *file, QObject *parent)
    : d(new OryxFBPrivate(file))
{
    Q_UNUSED(parent)
    init();
}

// Casts and delegates, so a temporary file is read exactly like any other QFile.
OryxFB::OryxFB(QTemporaryFile *file, QObject *parent)
    : OryxFB(static_cast<QFile *>(file), parent)
{
}

OryxFB::~OryxFB() = default;

void OryxFB::init()
{
    // Only a non-empty error is copied, so a valid file keeps QFile's own errorString().
    if (!d->error.isEmpty())
        setErrorString(d->error);
    setFBParNames();
    setFBParWidth();
}

void OryxFB::setFBParNames()
{
    d->names.clear();
    // tr() runs here, so the titles follow the translator that is installed at construction time.
    for (const char *name : Names)
        d->names.append(tr(name));
}

void OryxFB::setFBParWidth()
{
    std::copy(std::begin(Widths), std::end(Widths), d->widths);
}

bool OryxFB::isValid() const
{
    return d->error.isEmpty();
}

int OryxFB::fbNum() const
{
    return d->fbNum;
}

int OryxFB::polarity() const
{
    return d->polarity;
}

int OryxFB::minOff() const
{
    return d->minOff;
}

int OryxFB::maxOff() const
{
    return d->maxOff;
}

fbRec OryxFB::fetchFBRec(int i)
{
    return d->record<fbRec>(i);
}

bool OryxFB::readFBData(int first, int count, QVector<fbRec> &out)
{
    return d->readBlock(first, count, out);
}

void OryxFB::fbFFIDIndex(QVector<ffidIndex> &runs)
{
    d->ffidRuns(runs);
}

QString OryxFB::printFBTitle()
{
    // Columns 1 to 20 ("ffid" to "trace_no"); "ffid", for example, is right-justified to 11
    // characters.
    return OryxFBFile::title(d->names, d->widths, 1, Columns - 1);
}

QString OryxFB::printFBRec(fbRec &rec, const bool &fullLine)
{
    using F = OryxFBFile;
    // The fifteen shared columns, from ffid to g_stat.
    QString line = F::leadingCells(rec);
    if (fullLine) {
        // The five columns that only fbRec has, added for a full line.
        line += F::cell(rec.status, 8) + F::cell(rec.model_t, 8) + F::cell(rec.sr_t, 8)
                + F::cell(rec.ref_t, 8) + F::cell(rec.trace_no, 12);
    }
    return line;
}
