/*
 * Works out, independently of the writer, the exact text an export should produce. `rows` picks
 * columns from the same sixteen-column table the writer uses, and `sorted` puts them in table
 * order with each printed once. `title` right-aligns each chosen short name to its column width.
 * `line` first adjusts the pick time and the station numbers from the settings, then pads each
 * value to the same widths. `text` joins the title and one numbered line per record, each ended by
 * `\n` or `\r\n`, and returns Latin-1 bytes.
 */
#include "PickWriterExpected.h"

#include <algorithm>

namespace {

const int Widths[16] = {11, 11, 8, 8, 8, 8, 8, 8, 12, 12, 12, 12, 11, 11, 11, 11};
const char *const Titles[16] = {"fb_no",    "ffid",     "channel", "fb_time", "offset",
                                "g_elev",   "s_elev",   "s_depth", "source_x", "source_y",
                                "group_x",  "group_y",  "s_line",  "s_stat",  "g_line",
                                "g_stat"};

// Takes a copy and sorts it, then drops adjacent repeats, so {3, 1, 3} becomes {1, 3}: columns
// always come out in table order, once each, whatever order `rows` was given in.
QVector<int> sorted(QVector<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QString fixed(float value)
{
    // Two fixed decimals of the float widened to double, so 500123.45f, stored as 500123.4375,
    // prints as 500123.44.
    return QString::number(double(value), 'f', 2);
}

} // namespace

QString PickWriterExpected::title() const
{
    QString line;
    for (int row : sorted(rows))
        line += QStringLiteral("%1").arg(QLatin1String(Titles[row]), Widths[row]);
    return line;
}

QString PickWriterExpected::line(const KvFbRecord &r, int number) const
{
    float time = r.fb_time;
    // With `zeroFB` on, a status above 1 counts as a missing pick; the zero then falls into the
    // null test below. Status 1 is kept.
    if (r.status > 1 && zeroFB)
        time = 0;
    // Any time below a thousandth, zero and negatives included, is written as `nullFB`: -20.25 and
    // 0.0009 both give -9999.
    if (double(time) < 0.001)
        time = float(nullFB);
    int sLine = r.s_line, sStat = r.s_stat, gLine = r.g_line, gStat = r.g_stat;
    if (initStation && sourceFactor > 240) {
        sStat = sLine * sourceFactor + sStat;
        sLine = 0;
    }
    if (initStation && groupFactor > 240) {
        gStat = gLine * groupFactor + gStat;
        gLine = 0;
    }
    // Indexed by row, in step with `Titles` and `Widths`. The time uses 'g' with six significant
    // digits, so 1234567 prints as 1.23457e+06.
    const QString values[16] = {
        QString::number(number),  QString::number(r.ffid),    QString::number(r.channel),
        QString::number(double(time), 'g', 6),
        QString::number(r.offset), QString::number(r.g_elev), QString::number(r.s_elev),
        QString::number(r.s_depth), fixed(r.source_x),        fixed(r.source_y),
        fixed(r.group_x),          fixed(r.group_y),          QString::number(sLine),
        QString::number(sStat),    QString::number(gLine),    QString::number(gStat)};
    QString line;
    for (int row : sorted(rows))
        line += QStringLiteral("%1").arg(values[row], Widths[row]);
    return line;
}

QByteArray PickWriterExpected::text(const QVector<KvFbRecord> &records) const
{
    const QString end = unixText ? QStringLiteral("\n") : QStringLiteral("\r\n");
    QString text = title() + end;
    for (int i = 0; i < records.size(); ++i)
        text += line(records.at(i), i + 1) + end;
    return text.toLatin1();
}
