/*
 * Exports first-break files to column text, one job card per input file. doWork logs the settings,
 * builds one PickWriterLine from the header positions and lets runCards call exportFile for each
 * card. exportFile opens the input, maps it through mapRecords, checks for name clashes and takes
 * the output lock, then hands over to writeText. writeText keeps a ring of text blocks that pool
 * threads format ahead while the job's thread writes them in order into a QSaveFile. A card
 * returns true to go on to the next; only a stop returns false and ends the run.
 */
#include "PickWriterJob.h"

#include "KvSharedMemory.h"
#include "OryxFB.h"
#include "OryxFileMapping.h"
#include "PickWriterLine.h"
#include "ToolOutputCheck.h"

#include <QFile>
#include <QSaveFile>
#include <QThread>
#include <QtConcurrent>

#include <vector>

namespace {

// Bytes before the first record and bytes per record; the same 84 that PickWriterLine uses to step
// through records.
const qint64 HeaderBytes = 16;
const qint64 RecordBytes = 84;
//! The text of one block of records, formatted on a thread of the pool.
struct TextBlock
{
    // Sized for a whole block of the longest lines; only the first size bytes hold text.
    std::vector<char> text;
    size_t size = 0;
};

} // namespace

PickWriterJob::PickWriterJob(const QStringList &selKeys, const PickWriterSettings &settings,
                             QObject *parent)
    : ToolJob(parent)
    , m_selKeys(selKeys)
    , m_settings(settings)
    , m_columns(PickWriterColumn::table(selKeys))
{
    nameTask(tr("PickWriter: %1 ..."), m_settings.fbNames);
}

PickWriterJob::~PickWriterJob()
{
    // The work reads the members: it ends before they go.
    terminate();
}

QString PickWriterJob::logName() const
{
    return QStringLiteral("FBtoText");
}

void PickWriterJob::handleResults(int failed)
{
    ToolJob::handleResults(failed);
}

bool PickWriterJob::doWork(const std::atomic<bool> &stop)
{
    writeReport();
    loadHeaderDefine();
    // The header positions of the source and group lines become the join factors of the station
    // words.
    const PickWriterLine line(m_columns, m_settings, hdrDef().position(OryxHeaderDef::SourceLine),
                              hdrDef().position(OryxHeaderDef::GroupLine));
    const bool complete = runCards(m_settings.fbNames.size(), stop, [&](int card) {
        // A false from exportFile, which only a stop gives, ends the remaining cards.
        return exportFile(card, line, stop) ? CardEnd::Next : CardEnd::Stop;
    });
    writeClosing(tr("The jobs of exporting FB to text finished."), complete);
    return true;
}

void PickWriterJob::writeReport()
{
    const auto yesNo = [](bool value) { return value ? tr("yes") : tr("no"); };
    writeDateTime();
    writeLine(QString());
    writeLine(QStringLiteral("$$$$$$$$$______ ") + tr("Pick Writer to Text File")
              + QStringLiteral(" ______$$$$$$$$$"));
    writeLine(QString());
    writeLine(tr("User settings") + QString(26, QLatin1Char('-')));
    writeLine(QString());
    addPairs({tr("Restore station number"), yesNo(m_settings.initStation),
              tr("Set the error FB zero"), yesNo(m_settings.zeroFB),
              tr("Output unix format text"), yesNo(m_settings.unixText),
              tr("Write invalid FB as"), QString::number(m_settings.nullFB),
              tr("Custom string"), m_settings.customizedStr});
    writePairs();
    writeLine(QString());
    writeLine(tr("Job cards") + QString(24, QLatin1Char('-')));
    for (int i = 0; i < m_settings.fbNames.size(); ++i) {
        writeLine(QString::number(i + 1));
        writeLine(m_settings.fbNames.at(i));
        writeLine(QStringLiteral(" | ") + m_settings.txtNames.value(i));
    }
    writeLine(QString());
    writeLine(tr("Number of job cards: ") + QString::number(m_settings.fbNames.size()));
}

bool PickWriterJob::exportFile(int index, const PickWriterLine &line,
                               const std::atomic<bool> &stop)
{
    const QString inputName = m_settings.fbNames.at(index);
    // value() gives an empty name when txtNames is shorter than fbNames.
    const QString outputName = m_settings.txtNames.value(index);
    startCard(index, m_settings.fbNames.size(), tr("Input file"), inputName);

    QFile input(inputName);
    // An unreadable input skips only its card: true lets runCards go on to the next.
    if (!input.open(QIODevice::ReadOnly)) {
        writePairs();
        skip(tr("Error: fail to open the file: %1").arg(inputName));
        return true;
    }
    qint64 count = 0;
    std::unique_ptr<OryxFileMapping> records;
    if (!mapRecords(input, count, records))
        return true;
    // Links resolved: the text must not replace an input of this job, nor an earlier text.
    const QString clash =
        ToolOutputCheck::cardClash(index, m_settings.fbNames, m_settings.txtNames, {QString()});
    if (!clash.isEmpty()) {
        skip(clash);
        return true;
    }

    // The lock is taken only after every check has passed, and it is released whatever writeText
    // returns, a stop included.
    if (!KvSharedMemory::instance().tryLockFile(outputName)) {
        writeLine(tr("Warning: the output file is locked by another job!"));
        writeLine(tr("The present job will be skipped!"));
        return true;
    }
    const bool complete = writeText(outputName, line, records.get(), count, stop);
    KvSharedMemory::instance().releaseFile(outputName);
    return complete;
}

bool PickWriterJob::mapRecords(QFile &input, qint64 &count,
                               std::unique_ptr<OryxFileMapping> &records)
{
    const qint64 size = input.size();
    // A file shorter than the 16-byte header gives no header to report.
    if (size < HeaderBytes) {
        writePairs();
        skip(tr("Error: fail to read the file: %1").arg(input.fileName()));
        return false;
    }
    const OryxFB header(&input);
    addPair(tr("Number of FBs"), QStringLiteral("%L1").arg(header.fbNum()));
    addPair(tr("Polarity"), header.polarity() > 0 ? tr("positive") : tr("negative"));
    addPair(tr("Offset range"), QStringLiteral("%1 - %2").arg(header.minOff()).arg(header.maxOff())
                                    + QLatin1Char(' ') + tr("m"));
    writePairs();

    // Only whole records are read, however many the header counts.
    const qint64 present = (size - HeaderBytes) / RecordBytes;
    // qBound also turns a negative header count into 0. Example: a file of 906 bytes holds (906 -
    // 16) / 84 = 10 whole records, so a header count of 12 gives count 10 and the first warning.
    count = qBound<qint64>(0, header.fbNum(), present);
    if (header.fbNum() > present) {
        writeLine(tr("Warning: only %1 of the %2 FB records are in the file.")
                      .arg(present)
                      .arg(header.fbNum()));
    } else if (header.fbNum() < present) {
        writeLine(tr("Warning: the header counts %1 FB records, but %2 are in the file.")
                      .arg(header.fbNum())
                      .arg(present));
    }
    // With no records nothing is mapped; writeText then writes only the title.
    if (count == 0)
        return true;
    // The mapping covers everything after the header, a trailing partial record included, but only
    // count records are read from it.
    records = std::make_unique<OryxFileMapping>(&input, HeaderBytes, size - HeaderBytes);
    if (!records->data()) {
        skip(tr("Error: fail to read the file: %1").arg(input.fileName()));
        return false;
    }
    return true;
}

bool PickWriterJob::writeText(const QString &outputName, const PickWriterLine &line,
                              const OryxFileMapping *mapping, qint64 count,
                              const std::atomic<bool> &stop)
{
    const auto *records = mapping ? reinterpret_cast<const uchar *>(mapping->data()) : nullptr;
    // Written beside the target and put in its place only when complete, so that a stop or
    // a full disk never leaves a partial text nor removes an older one.
    QSaveFile output(outputName);
    if (!output.open(QIODevice::WriteOnly)) {
        skip(tr("Error: fail to create the file: %1").arg(outputName));
        return true;
    }
    // Example: 3,000,000 records give a chunk of 300,000, so each tenth crossed logs ten percent
    // more; below 2,000,000 records only the wait line is shown.
    const bool progressLines = count >= ProgressLineRecords;
    const qint64 chunk = count / 10;
    qint64 threshold = chunk;
    int percent = 0;
    writeLine(QString());
    writeLine(progressLines ? tr("Output FB to text file ......")
                            : tr("Output FB to text file, please wait ..."));

    const QByteArray title = line.title();
    // A short title write leaves written false, so no block is written and the card ends with the
    // write error.
    bool written = output.write(title) == title.size();
    // The pool formats the blocks ahead while this thread writes them in file order: the
    // file, the log and the stop stay on the job's thread.
    const qint64 blocks = (count + BlockRecords - 1) / BlockRecords;
    // A ring of twice the ideal thread count: block b uses slot b % size, so with 8 slots blocks
    // 0, 8 and 16 share slot 0.
    std::vector<TextBlock> ahead(size_t(2 * qMax(1, QThread::idealThreadCount())));
    std::vector<QFuture<void>> formatting(ahead.size());
    // Each task writes through a pointer into ahead and reads line and stop by reference, so every
    // future must finish before writeText returns.
    const auto format = [&](qint64 b) {
        TextBlock *block = &ahead[size_t(b) % ahead.size()];
        formatting[size_t(b) % ahead.size()] = QtConcurrent::run([&line, &stop, records, count,
                                                                   block, b] {
            // A task that sees the stop formats nothing; the writer reads the stop before it uses
            // the block.
            if (stop)
                return;
            const qint64 begin = b * BlockRecords;
            const qint64 end = qMin(count, begin + BlockRecords);
            // The buffer holds a full block, and size comes from the returned end pointer.
            // Example: 10,000 records make (10,000 + 4,095) / 4,096 = 3 blocks, the last of them
            // 1,808 records.
            block->text.resize(size_t(BlockRecords) * size_t(line.maxLineBytes()));
            block->size = size_t(line.writeRecords(block->text.data(), records, begin, end)
                                 - block->text.data());
        });
    };
    // Fills the ring before writing starts, at most one task per slot.
    for (qint64 b = 0; b < qMin(blocks, qint64(ahead.size())); ++b)
        format(b);
    // Nothing more is formatted once the input lost records while they were read.
    for (qint64 b = 0; b < blocks && written && !stop && (!mapping || mapping->intact()); ++b) {
        const size_t slot = size_t(b) % ahead.size();
        formatting[slot].waitForFinished();
        const TextBlock &block = ahead[slot];
        // The stop is read again after the wait, so a block finished after a stop is not written.
        written = !stop && output.write(block.text.data(), qint64(block.size))
                               == qint64(block.size);
        // The slot is refilled only after its text is written, since the new task overwrites the
        // same buffer.
        if (b + qint64(ahead.size()) < blocks)
            format(b + qint64(ahead.size()));
        const qint64 done = qMin(count, (b + 1) * BlockRecords);
        setCardProgress(int(100 * done / count));
        // One block can cross several tenths, so this may log more than one percent line at once.
        while (progressLines && percent < 100 && threshold < done) {
            percent += 10;
            writePercent(percent);
            threshold += chunk;
        }
    }
    // The blocks still in hand when a stop or a failed write ended the loop.
    for (QFuture<void> &future : formatting)
        future.waitForFinished();

    if (stop) {
        // cancelWriting drops the unfinished text, so the target keeps its older content.
        output.cancelWriting();
        writeLine(QString());
        writeLine(tr("The job was aborted by the user."));
        writeLine(QString());
        writeLine(tr("Incomplete output file %1 is deleted.").arg(outputName));
        return false;
    }
    // Text drawn from records that the input lost while they were formatted.
    if (mapping && !mapping->intact()) {
        output.cancelWriting();
        skip(tr("Error: fail to read the file: %1").arg(mapping->file()->fileName()));
        // A lost input skips only this card, and the run goes on.
        return true;
    }
    // commit() puts the finished text in place of the target; a failed write or commit keeps the
    // older file and skips the card.
    if (!written || !output.commit()) {
        output.cancelWriting();
        skip(tr("Error: fail to write the file: %1").arg(outputName));
        return true;
    }
    writeLine(QString());
    writeLine(tr("Output file: %1").arg(outputName));
    return true;
}

void PickWriterJob::skip(const QString &error)
{
    writeLine(error);
    writeLine(tr("The present job will be skipped"));
}
