/*
 * Turns a card's selected records, sources, receivers and per-trace header flags into CSV text.
 * Each text has one row per element, led by its index, under a header row naming the columns.
 * write() puts the four texts in one folder under a shared stem, and artifactsFolder() gives the
 * folder the suites use.
 */
#include "SeisImportStageDump.h"

#include "SeisImportCard.h"

#include <QDir>
#include <QSaveFile>

namespace {

QString number(float value)
{
    // Coordinates are fixed at two decimals, so 1234.5 is written as "1234.50".
    return QString::number(double(value), 'f', 2);
}

bool writeFile(const QString &path, const QString &text)
{
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit(), so a failed write leaves no partial file.
    // The && chain skips the write and the commit once an earlier step fails.
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit();
}

} // namespace

QString SeisImportStageDump::records(const SeisImportCard &card)
{
    QString text = QStringLiteral("record,souIdx,grpIdx,offset,gateStart,gateEnd,fbTime,snr,"
                                  "trIdx\n");
    for (int i = 0; i < card.records.size(); ++i) {
        const trHdryd &r = card.records.at(i);
        text += QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9\n")
                    .arg(i)
                    .arg(r.souIdx)
                    .arg(r.grpIdx)
                    .arg(r.offset)
                    .arg(r.gateStart)
                    .arg(r.gateEnd)
                    .arg(r.fbTime)
                    .arg(r.snr)
                    .arg(r.trIdx);
    }
    return text;
}

QString SeisImportStageDump::sources(const SeisImportCard &card)
{
    QString text = QStringLiteral("source,ffid,s_line,s_stat,source_x,source_y,s_elev,s_depth,"
                                  "sRefSt,sDatSt,winLen,dupFlag,dupTraceFlag\n");
    for (int i = 0; i < card.sources.size(); ++i) {
        const sgeo &s = card.sources.at(i);
        // The row is built from two templates joined: nine fields and then four, thirteen in all
        // to match the header. The two-string arg() fills %5 and %6 with x and y at once.
        text += QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,")
                    .arg(i)
                    .arg(s.ffid)
                    .arg(s.s_line)
                    .arg(s.s_stat)
                    .arg(number(s.source_x), number(s.source_y))
                    .arg(s.s_elev)
                    .arg(s.s_depth)
                    .arg(s.sRefSt)
                + QStringLiteral("%1,%2,%3,%4\n")
                      .arg(s.sDatSt)
                      .arg(s.winLen)
                      .arg(s.dupFlag)
                      .arg(s.dupTraceFlag);
    }
    return text;
}

QString SeisImportStageDump::receivers(const SeisImportCard &card)
{
    QString text = QStringLiteral("receiver,g_line,g_stat,group_x,group_y,g_elev,rRefSt,rDatSt\n");
    for (int i = 0; i < card.receivers.size(); ++i) {
        const rgeo &g = card.receivers.at(i);
        // The two-string arg() fills %4 and %5 with x and y, which keeps the eight fields in the
        // header's order.
        text += QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8\n")
                    .arg(i)
                    .arg(g.g_line)
                    .arg(g.g_stat)
                    .arg(number(g.group_x), number(g.group_y))
                    .arg(g.g_elev)
                    .arg(g.rRefSt)
                    .arg(g.rDatSt);
    }
    return text;
}

QString SeisImportStageDump::traces(const SeisImportCard &card)
{
    QString text = QStringLiteral("trace,headerOk,offset\n");
    // Runs to the longer of the two lists and leaves an empty cell past the shorter one. With 3
    // header flags and 5 offsets, row 3 reads "3,,<offset>".
    const int count = qMax(card.headerOk.size(), card.offsets.size());
    for (int t = 0; t < count; ++t) {
        text += QStringLiteral("%1,%2,%3\n")
                    .arg(t)
                    .arg(t < card.headerOk.size() ? QString::number(card.headerOk.at(t))
                                                  : QString())
                    .arg(t < card.offsets.size() ? QString::number(card.offsets.at(t))
                                                 : QString());
    }
    return text;
}

bool SeisImportStageDump::write(const SeisImportCard &card, const QString &folder,
                                const QString &stem)
{
    // mkpath() also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return false;
    const QString base = QDir(folder).filePath(stem);
    // The files are written in this order, and writing stops at the first failure; files written
    // before it stay on disk.
    return writeFile(base + QStringLiteral("-records.csv"), records(card))
           && writeFile(base + QStringLiteral("-sources.csv"), sources(card))
           && writeFile(base + QStringLiteral("-receivers.csv"), receivers(card))
           && writeFile(base + QStringLiteral("-traces.csv"), traces(card));
}

QString SeisImportStageDump::artifactsFolder()
{
    // The folder is a sibling of the directory named by KV_BIN_DIR.
    return qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts/seisimport-stages");
}
