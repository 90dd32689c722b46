/*
 * Writes per-trace QC first-break files. Each public overload hands writeFile a Fill lambda that
 * sets a record's status and two words, or leaves the record out. writeFile builds each record
 * with qcRecord and writes a four-int header and the records through QSaveFile. It then rewrites
 * the header's count once the left-out records are known. Any failed write cancels the save and
 * writes one error line, so no partial file is committed.
 */
#include "SeisImportQcWriter.h"

#include "SeisImportReport.h"

#include <QSaveFile>

#include <functional>

namespace {

//! Fills the status and the two words of a record; false leaves it out.
using Fill = std::function<bool(const trHdryd &, calRec &)>;

void writeFile(SeisImportReport &report, const QVector<sgeo> &sources,
               const QVector<rgeo> &receivers, const QVector<trHdryd> &records, int minOffset,
               int maxOffset, const QString &fileName, const QString &error, const Fill &fill)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        report.writeLine(error);
        return;
    }
    // The count starts at every record and drops by one for each record the Fill leaves out; the 1
    // and the offset range follow it.
    qint32 head[4] = {qint32(records.size()), 1, minOffset, maxOffset};
    bool written = file.write(reinterpret_cast<const char *>(head), sizeof head) == sizeof head;
    // The first failed write ends the loop and leaves written false, so the save is cancelled
    // below.
    for (int i = 0; written && i < records.size(); ++i) {
        calRec record = SeisImportQcWriter::qcRecord(sources, receivers, records, i);
        if (!fill(records.at(i), record)) {
            --head[0];
            continue;
        }
        written = file.write(reinterpret_cast<const char *>(&record), sizeof record)
                  == sizeof record;
    }
    // The count of the records written, over the first field.
    written = written && file.seek(0)
              && file.write(reinterpret_cast<const char *>(head), 4) == 4 && file.commit();
    // Reached when the open succeeded but a write, the seek or the commit failed: the temporary
    // file is dropped and the error reported.
    if (!written) {
        file.cancelWriting();
        report.writeLine(error);
    }
}

} // namespace

calRec SeisImportQcWriter::qcRecord(const QVector<sgeo> &sources, const QVector<rgeo> &receivers,
                                    const QVector<trHdryd> &records, int index)
{
    const trHdryd &trace = records.at(index);
    // value() gives a default-constructed source or receiver for an index outside its table, so a
    // bad souIdx or grpIdx yields a record without that geometry rather than an out-of-range read.
    const sgeo source = sources.value(trace.souIdx);
    const rgeo receiver = receivers.value(trace.grpIdx);
    calRec record;
    record.ffid = source.ffid;
    record.channel = 0;
    record.offset = trace.offset;
    record.g_elev = receiver.g_elev;
    record.s_elev = source.s_elev;
    record.s_depth = source.s_depth;
    record.source_x = source.source_x;
    record.source_y = source.source_y;
    record.group_x = receiver.group_x;
    record.group_y = receiver.group_y;
    record.s_line = source.s_line;
    record.s_stat = source.s_stat;
    record.g_line = receiver.g_line;
    record.g_stat = receiver.g_stat;
    // trIdx counts from 0 in the file; trace_no counts from 1, e.g. trIdx 0 becomes 1.
    record.trace_no = trace.trIdx + 1;
    record.pick_t = trace.fbTime;
    // The position counts the records left out as well.
    record.reserved = index + 1;
    return record;
}

void SeisImportQcWriter::writeQcCalFile(SeisImportReport &report, const QVector<sgeo> &sources,
                                        const QVector<rgeo> &receivers,
                                        const QVector<trHdryd> &records,
                                        const QVector<int> &perMetre, int minOffset,
                                        int maxOffset, const QString &fileName)
{
    writeFile(report, sources, receivers, records, minOffset, maxOffset, fileName,
              tr("Error: fail to create QC CAL file!"),
              [&](const trHdryd &trace, calRec &record) {
                  // Records below snr 20 are left out, and writeFile lowers the header count for
                  // each.
                  if (trace.snr < 20)
                      return false;
                  record.status = 2;
                  record.sr_t = qint16(quint16(1));
                  // An offset outside the caller's table has no value: 0.
                  record.ref_t = qint16(quint16(perMetre.value(trace.offset - minOffset)));
                  return true;
              });
}

void SeisImportQcWriter::writeQcCalFile(SeisImportReport &report, const QVector<sgeo> &sources,
                                        const QVector<rgeo> &receivers,
                                        const QVector<trHdryd> &records, int minOffset,
                                        int maxOffset, const QString &fileName)
{
    writeFile(report, sources, receivers, records, minOffset, maxOffset, fileName,
              tr("Error: fail to create QC CAL file!"), [](const trHdryd &, calRec &record) {
                  // No record is left out here, so the header count stays records.size().
                  record.status = 2;
                  record.sr_t = 1;
                  record.ref_t = 0;
                  return true;
              });
}

void SeisImportQcWriter::writeQcCalFile(SeisImportReport &report, const QVector<sgeo> &sources,
                                        const QVector<rgeo> &receivers,
                                        const QVector<trHdryd> &records, int minOffset,
                                        int maxOffset, int snrThreshold, const QString &fileName)
{
    writeFile(report, sources, receivers, records, minOffset, maxOffset, fileName,
              tr("Error: fail to create QC FB file!"),
              [snrThreshold](const trHdryd &trace, calRec &record) {
                  // Status 2 marks traces below the threshold, 1 the others: with threshold 20,
                  // snr 19 gives 2 and snr 20 gives 1.
                  record.status = trace.snr < snrThreshold ? 2 : 1;
                  record.sr_t = 0;
                  record.ref_t = 0;
                  return true;
              });
}
