/*
 * Reads the 16-byte header as four raw qint32 values and checks its record count against the whole
 * records that the file's size allows. It collects FFID runs from a mapping of the records and
 * formats the text cells used by both readers.
 */
#include "OryxFBFile.h"

#include <QCoreApplication>
#include <QStringList>

#include <limits>

namespace {

constexpr int FfidAt = 0;

} // namespace

OryxFBFile::OryxFBFile(QFile *file)
    : file(file)
{
    // A null file gives size 0, so records() is 0 and readAt returns 0, which sets the
    // short-header error.
    fileSize = file ? file->size() : 0;
    qint32 header[4] = {};
    if (OryxFileIo::readAt(file, 0, header, HeaderBytes) < HeaderBytes) {
        error = QCoreApplication::translate(
                    "OryxFBFile", "Error: the first-break file %1 is shorter than its header.")
                    .arg(file ? file->fileName() : QString());
        return;
    }
    fbNum = header[0];
    polarity = header[1];
    minOff = header[2];
    maxOff = header[3];
    // For example, 16 + 84 x 3 + 10 = 278 bytes holds 3 whole records, so a count of 4 is an
    // error. The object still reads the 3 records.
    if (fbNum < 0 || fbNum > records()) {
        error = QCoreApplication::translate(
                    "OryxFBFile",
                    "Error: the first-break file %1 counts %2 records, but holds %3.")
                    .arg(file->fileName())
                    .arg(fbNum)
                    .arg(records());
    }
}

void OryxFBFile::ffidRuns(QVector<ffidIndex> &out) const
{
    // Capped because the run bounds are qint32.
    const qint64 n = qMin<qint64>(records(), std::numeric_limits<qint32>::max());
    if (n == 0)
        return;
    // If the mapping fails, nothing is appended.
    const OryxFileMapping mapped(file, HeaderBytes, fileSize - HeaderBytes);
    if (!mapped.data())
        return;
    auto ffidOf = [&](qint64 i) {
        qint32 ffid;
        // memcpy avoids an unaligned read; the FFID is the record's first four bytes.
        std::memcpy(&ffid, mapped.data() + i * RecordBytes + FfidAt, sizeof ffid);
        return ffid;
    };
    QVector<ffidIndex> runs;
    ffidIndex run;
    run.ffid = ffidOf(0);
    // FFIDs 5, 5, 7 close a run with last 1 at i = 2 and open one with first 2; the end of the
    // loop then closes that run with last 2.
    for (qint64 i = 1; i < n; ++i) {
        const qint32 ffid = ffidOf(i);
        if (ffid != run.ffid) {
            run.last = qint32(i - 1);
            runs.append(run);
            run.ffid = ffid;
            run.first = qint32(i);
        }
    }
    run.last = qint32(n - 1);
    runs.append(run);
    // Runs are collected locally and appended only if no bytes were lost, so zeros from a file cut
    // short are never reported.
    if (mapped.intact())
        out.append(runs);
}

QString OryxFBFile::title(const QStringList &names, const int *widths, int first, int last)
{
    QString line;
    // Stops at the end of names; widths must still have an entry for each index printed.
    for (int i = first; i <= last && i < names.size(); ++i)
        line += names.at(i).rightJustified(widths[i]);
    return line;
}

QString OryxFBFile::cell(int value, int width)
{
    return QString::number(value).rightJustified(width);
}

QString OryxFBFile::cell(float value, int width)
{
    // For example, 3.5 with width 8 gives "    3.50".
    return QString::number(double(value), 'f', 2).rightJustified(width);
}
