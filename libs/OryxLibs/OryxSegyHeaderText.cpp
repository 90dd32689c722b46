// The header definition as a text file and as lines, and the summary lines of a SEG-Y file.
#include "OryxSegy.h"

#include "OryxSegy_p.h"

#include <QDebug>
#include <QTextStream>

namespace {

constexpr int DefinitionLines = OryxHeaderDef::WordCount + 1;

// Labels of the listing, in word order, each 15 characters wide.
const char *const WordLabels[OryxHeaderDef::WordCount] = {
    "         ffid: ", "      channel: ", "       offset: ", "  g_elevation: ", "  s_elevation: ",
    "      s_depth: ", "     source_x: ", "     source_y: ", "      group_x: ", "      group_y: ",
    "       s_line: ", "    s_station: ", "       g_line: ", "    g_station: ", "  coor_scalar: ",
};

bool isLineWord(int entry)
{
    return entry == OryxHeaderDef::SourceLine || entry == OryxHeaderDef::GroupLine;
}

// A word must lie inside the header; a line word may instead be a divisor of the station word
// (above the header) or absent (below 1). The last entry is the scalar flag and a byte count.
bool acceptable(int entry, int first, int bytes)
{
    // Both numbers on a line are checked here. The second number of every line, including the
    // scalar-flag line, must be 2 or 4.
    if (bytes != 2 && bytes != 4)
        return false;
    // For the scalar-flag line, only an upper bound is checked. A flag of 0 or a negative value is
    // accepted.
    if (entry == OryxHeaderDef::WordCount)
        return first <= OryxHeaderDef::HeaderBytes;
    // A line word outside the header skips the inHeader check that every other word must pass.
    if (isLineWord(entry) && (first > OryxHeaderDef::HeaderBytes || first < 1))
        return true;
    return OryxHeaderDef::inHeader(first, bytes);
}

// Splits on commas and uses only the first two fields, ignoring any further fields. Each field is
// trimmed, so "9, 4" gives 9 and 4. The result is false when either field is not an integer.
bool readPair(const QString &line, int &first, int &second)
{
    const QStringList parts = line.split(QLatin1Char(','));
    if (parts.size() < 2)
        return false;
    bool firstOk = false;
    bool secondOk = false;
    first = parts.at(0).trimmed().toInt(&firstOk);
    second = parts.at(1).trimmed().toInt(&secondOk);
    return firstOk && secondOk;
}

// Turns a sample format code into its description. A code without a case here, such as 6 or 7,
// gives an empty string.
QString formatText(short code)
{
    switch (code) {
    case 1:
        return OryxSegy::tr("4-byte IBM floating-point");
    case 2:
        return OryxSegy::tr("4-byte, two's complement integer");
    case 3:
        return OryxSegy::tr("2-byte, two's complement integer");
    case 4:
        return OryxSegy::tr("4-byte fixed-point with gain");
    case 5:
        return OryxSegy::tr("4-byte IEEE floating-point");
    case 8:
        return OryxSegy::tr("1-byte, two's complement integer");
    default:
        return QString();
    }
}

// Sizes up to 1024 are shown in bytes. Larger sizes are divided by 1024 until they are at most
// 1024 or the unit reaches TB. For example, 5,000,000 becomes 4882.8, then 4.77 MB, followed by
// the exact byte count in locale digit grouping and a trailing space.
QString sizeText(qint64 size)
{
    QString number;
    QString unit;
    if (size < 1025) {
        number = QStringLiteral("%L1").arg(size);
        unit = OryxSegy::tr("Bytes");
    } else {
        const QString units[] = {OryxSegy::tr("KB"), OryxSegy::tr("MB"), OryxSegy::tr("GB"),
                                 OryxSegy::tr("TB")};
        double x = size / 1024.0;
        int u = 0;
        while (x > 1024 && u < 3) {
            x /= 1024;
            ++u;
        }
        number = QString::number(x, 'f', 2);
        unit = units[u];
    }
    return number + QLatin1Char(' ') + unit + QStringLiteral(" (") + QStringLiteral("%L1").arg(size)
        + QLatin1Char(' ') + OryxSegy::tr("bytes") + QStringLiteral(") ");
}

} // namespace

// The definition is built in a local and assigned only after every line has passed. An unopenable
// or wrong file therefore leaves the current definition untouched.
void OryxSegy::setHdrDef(QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << "Warning: fail to open the textual file of header definition.";
        qDebug().noquote() << "The header definition keeps the default setting.";
        return;
    }
    QTextStream in(&file);
    // The first line of the file is skipped. The definition lines start on the second line.
    in.readLine();
    int pairs[DefinitionLines][2];
    for (int entry = 0; entry < DefinitionLines; ++entry) {
        int &first = pairs[entry][0];
        int &second = pairs[entry][1];
        // A file with too few lines fails here too, because reading past the end gives an empty
        // line that readPair rejects.
        if (!readPair(in.readLine(), first, second) || !acceptable(entry, first, second)) {
            qDebug().noquote() << "Error: the textual file of header definition is not correct.";
            return;
        }
    }
    OryxHeaderDef def;
    for (int w = 0; w < OryxHeaderDef::WordCount; ++w)
        def.setWord(OryxHeaderDef::Word(w), pairs[w][0], pairs[w][1]);
    // Only the first number of the last line becomes the scalar flag. Its second number is only
    // validated.
    def.setScalarFlag(pairs[OryxHeaderDef::WordCount][0]);
    d->hdrDef = def;
}

// Each word is listed as its label followed by "position,bytes", for example "         ffid: 9,4".
// The list ends with a yes/no line that reads yes for any nonzero scalar flag.
QStringList OryxSegy::showHdrDef()
{
    QStringList lines;
    for (int w = 0; w < OryxHeaderDef::WordCount; ++w) {
        const auto word = OryxHeaderDef::Word(w);
        lines << QLatin1String(WordLabels[w]) + QString::number(d->hdrDef.position(word))
                + QLatin1Char(',') + QString::number(d->hdrDef.bytes(word));
    }
    lines << tr("enable_scalar") + QStringLiteral(": ")
            + (d->hdrDef.scalarFlag() != 0 ? tr("yes") : tr("no"));
    return lines;
}

// The list alternates label and value, so even indexes are labels and odd indexes their values. An
// unknown format code gives an empty value.
QStringList OryxSegy::showSeisSummary()
{
    return {tr("File size"),
            sizeText(d->fileSize),
            tr("Sample format"),
            formatText(d->formatCode),
            tr("Sample interval"),
            QString::number(d->samInterval) + QLatin1Char(' ') + tr("microsecond"),
            tr("Samples per trace"),
            QString::number(d->trSamples),
            tr("Number of traces"),
            QStringLiteral("%L1").arg(d->totalTraces)};
}
