/*
 * Runs the SEG-Y subset writer as a job: doWork loads the header definitions, writes the head and
 * runs one card per input through runCard. runCard opens the input and refuses clashing names and
 * unreadable samples. It then readies the FFID index and its runs and passes them to writeOutput.
 * writeOutput locks the output name, opens the output and its index as save files, plans the cut,
 * selects traces through createOutputIndex and copies them with TraceWriterSubset. A failed card
 * calls skipCard and the job moves on; a stop seen right after the selection sets m_aborted, which
 * ends the whole job.
 */
#include "TraceWriterJob.h"

#include "KvSharedMemory.h"
#include "OryxFileMapping.h"
#include "OryxSegy.h"
#include "ToolOutputCheck.h"

#include <QFile>
#include <QSaveFile>

#include <memory>

namespace {

// Suffix of each output's index file. runCard also passes it to the clash check.
const QString IndexSuffix = QStringLiteral(".index");

//! The output's entry in the lock table for as long as the card writes it.
class OutputLock
{
public:
    // The lock is tried once, here. Only a lock that was granted is released by the destructor, so
    // a refused path is never released by this object.
    explicit OutputLock(const QString &path)
        : m_path(path)
        , m_locked(KvSharedMemory::instance().tryLockFile(path))
    {
    }
    ~OutputLock()
    {
        if (m_locked)
            KvSharedMemory::instance().releaseFile(m_path);
    }
    // Not copyable, so each granted lock is released exactly once.
    OutputLock(const OutputLock &) = delete;
    OutputLock &operator=(const OutputLock &) = delete;
    bool isLocked() const { return m_locked; }

private:
    QString m_path;
    bool m_locked;
};

} // namespace

// Copies the settings and moves their shot and offset fields into m_selection, which
// createOutputIndex later hands to TraceWriterSubset::select.
TraceWriterJob::TraceWriterJob(const TraceWriterSettings &settings, QObject *parent)
    : ToolSegyJob(parent)
    , m_settings(settings)
{
    nameTask(tr("ExportSEGY: %1 ..."), m_settings.inputFileNames);
    m_selection.allShots = m_settings.allShots;
    m_selection.startShotNo = m_settings.startShotNo;
    m_selection.endShotNo = m_settings.endShotNo;
    m_selection.shotIncrement = m_settings.shotIncrement;
    m_selection.minOffset = m_settings.minOffset;
    m_selection.maxOffset = m_settings.maxOffset;
}

TraceWriterJob::~TraceWriterJob() = default;

QString TraceWriterJob::logName() const
{
    return QStringLiteral("ExportSegy");
}

void TraceWriterJob::handleResults(int failed)
{
    ToolSegyJob::handleResults(failed);
}

// Labels and values alternate in the list. The interval and length pairs appear only when
// resampling or trimming is on. For example, outIntIndex 1 with resample gives "2000 microsecond".
QStringList TraceWriterJob::settingsPairs() const
{
    const TraceWriterSettings &s = m_settings;
    const QString yes = tr("yes");
    const QString no = tr("no");
    QStringList pairs{tr("Re-sample"), s.resample ? yes : no};
    if (s.resample) {
        pairs << tr("Output sample interval")
              << QString::number(TraceWriterSettings::outputInterval(s.outIntIndex))
                     + QLatin1Char(' ') + tr("microsecond");
    }
    pairs << tr("Trim trace") << (s.trimTrace ? yes : no);
    if (s.trimTrace) {
        pairs << tr("Output trace length")
              << QString::number(s.outLength) + QLatin1Char(' ') + tr("ms")
                     + tr(" ( = 0, one sample )");
    }
    const QString increment = tr("( increment = %1 )").arg(s.shotIncrement);
    pairs << tr("Output shot range")
          << (s.allShots ? tr("all") : tr("shot no. %1 - %2").arg(s.startShotNo).arg(s.endShotNo))
                 + QLatin1Char(' ') + increment;
    pairs << tr("Output offset range")
          << QString::number(s.minOffset) + QStringLiteral(" - ") + QString::number(s.maxOffset)
                 + QLatin1Char(' ') + tr("m") + tr(" ( both 0, no limit )");
    return pairs;
}

ToolJob::Head TraceWriterJob::head() const
{
    Head head;
    head.title = tr("Export SEGY");
    head.settingsRule = QString(26, QLatin1Char('-'));
    head.definitionRule = QString(26, QLatin1Char('-'));
    head.cardsRule = QString(24, QLatin1Char('-'));
    head.settingsPairs = settingsPairs();
    // One card per input, each paired with its composed output name.
    head.addCards(m_settings.fileNum, m_settings.inputFileNames, m_settings.outputFileNames);
    return head;
}

bool TraceWriterJob::doWork(const std::atomic<bool> &stop)
{
    loadHeaderDefine();
    writeHead(head());
    // runCard runs once for each input, and cards run in their list order.
    const bool complete = runCards(m_settings.inputFileNames.size(), stop,
                                   [&](int card) { return runCard(card, stop); });
    // A card aborted during the selection has already written its stop lines, so no closing is
    // written. Otherwise the closing marks the run complete only when runCards reported complete
    // and stop is down.
    if (m_aborted)
        return false;
    writeClosing(tr("The jobs of exporting SEGY finished."), complete && !stop);
    return true;
}

TraceWriterJob::CardEnd TraceWriterJob::runCard(int card, const std::atomic<bool> &stop)
{
    const QString inputName = m_settings.inputFileNames.at(card);
    // value gives an empty name when the output list is shorter than the inputs, and the check
    // below turns that into a skipped card.
    const QString outputName = m_settings.outputFileNames.value(card);
    startCard(card, m_settings.inputFileNames.size(), tr("Input file"), inputName);
    QFile input(inputName);
    const std::unique_ptr<OryxSegy> opened = openSegy(input);
    // An input that cannot be opened ends only this card.
    if (!opened)
        return CardEnd::Next;
    OryxSegy &segy = *opened;

    // Checked before anything is written: an input, or an index the next step may build;
    // and an input refused for its samples gets no index from that step either.
    QString clash = outputName.isEmpty()
                        ? tr("Error: fail to create the file: %1").arg(outputName)
                        : ToolOutputCheck::cardClash(card, m_settings.inputFileNames,
                                                     m_settings.outputFileNames,
                                                     {QString(), IndexSuffix});
    // The sample check runs only when no name clash was found. It is told whether traces are to be
    // trimmed or resampled.
    if (clash.isEmpty())
        clash = ToolOutputCheck::unreadable(segy, m_settings.trimTrace || m_settings.resample);
    if (!clash.isEmpty()) {
        skipCard(clash);
        return CardEnd::Next;
    }

    QFile index;
    const IndexStep step = indexStep(segy, index, stop, SkipLine::No);
    // Any step other than Ready ends the card in the way endOf maps it.
    if (step != IndexStep::Ready)
        return endOf(step);
    QVector<ffidIndex> runs;
    if (!readFfidRuns(segy, index, runs, stop))
        return CardEnd::Next;
    return writeOutput(card, input, segy, index, runs, stop);
}

TraceWriterJob::CardEnd TraceWriterJob::writeOutput(int card, QFile &input, OryxSegy &segy,
                                                    QFile &index,
                                                    const QVector<ffidIndex> &runs,
                                                    const std::atomic<bool> &stop)
{
    const QString outputName = m_settings.outputFileNames.at(card);
    const QString outputIndexName = outputName + IndexSuffix;
    // The lock comes before any file is opened. Each early return below drops both QSaveFile
    // objects without a commit, so older files of these names stay as they were.
    const OutputLock lock(outputName);
    if (!lock.isLocked()) {
        skipCard(tr("Error: the file is locked by another job: %1").arg(outputName));
        return CardEnd::Next;
    }
    // Both take the place of older files of their names only once they are complete.
    QSaveFile output(outputName);
    if (!output.open(QIODevice::WriteOnly)) {
        skipCard(tr("Error: fail to create the file: %1").arg(outputName));
        return CardEnd::Next;
    }
    QSaveFile outputIndex(outputIndexName);
    if (!outputIndex.open(QIODevice::WriteOnly)) {
        skipCard(tr("Error: fail to create the file: %1").arg(outputIndexName));
        return CardEnd::Next;
    }
    const int sampleBytes = ToolOutputCheck::copiedSampleBytes(segy.formatCode());
    const int inTraceBytes = segy.trBytes();
    // Input samples per trace follow from the trace size less its header, divided by the bytes of
    // one copied sample.
    const int inSamples = (inTraceBytes - OryxSegy::TraceHeaderBytes) / sampleBytes;
    const TraceWriterSubset::Plan plan = TraceWriterSubset::plan(
        inSamples, segy.samInterval(), sampleBytes, m_settings.resample,
        TraceWriterSettings::outputInterval(m_settings.outIntIndex), m_settings.trimTrace,
        m_settings.outLength);
    // The warning is only logged; the card goes on with the interval the plan reached.
    if (plan.intervalWarning) {
        writeLine(QString());
        writeLine(tr("Warning: the output sample interval is invalid!"));
    }

    // Every record the index names must be a whole trace of the input.
    if (index.size() / TraceWriterSubset::IndexRecordBytes > segy.totalTraces()) {
        skipCard(ToolOutputCheck::readFailure(index.fileName()));
        return CardEnd::Next;
    }
    writeLine(QString());
    writeLine(tr("Create output Segy index ..."));
    int shots = 0;
    std::vector<qint32> records;
    // createOutputIndex fills shots and records, and records holds input trace positions in output
    // order.
    if (!createOutputIndex(runs, index, outputIndex, shots, records, stop))
        return CardEnd::Next;
    // A stop raised during the selection aborts the whole job here. m_aborted makes doWork skip
    // its closing lines.
    if (stop) {
        writeLine(tr("The job was aborted by the user."));
        writeDateTime();
        m_aborted = true;
        return CardEnd::Stop;
    }
    writeLine(tr("Number of output shots: ") + QString::number(shots));
    // %L1 groups the digits by the locale.
    writeLine(tr("Number of output traces: ") + QStringLiteral("%L1").arg(records.size()));
    if (plan.lengthWarning)
        writeLine(tr("Warning: the maximum output length is %1 ms.").arg(plan.maxLengthMs));

    const std::unique_ptr<char[]> text(segy.getAsciiBlock());
    const std::unique_ptr<char[]> binary(segy.getBinBlock());
    // The copied binary block gets the output's samples per trace, and with resampling the plan's
    // interval, both as 16-bit values.
    OryxSegy::setTrSamples2BinBlock(binary.get(), short(plan.samples));
    if (m_settings.resample)
        OryxSegy::setSamInterval2BinBlock(binary.get(), short(plan.interval));
    if (output.write(text.get(), OryxSegy::TextHeaderBytes) != OryxSegy::TextHeaderBytes
        || output.write(binary.get(), OryxSegy::BinaryHeaderBytes)
               != OryxSegy::BinaryHeaderBytes) {
        skipCard(ToolOutputCheck::writeFailure(outputName));
        return CardEnd::Next;
    }

    const qint64 count = qint64(records.size());
    writeLine(QString());
    writeLine(count >= TraceWriterSubset::LargeSelection ? tr("Export data ......")
                                                         : tr("Export data, please wait ..."));
    // With no trace selected, the output holds only the file headers and the input is never
    // mapped.
    if (count > 0) {
        // Whole traces only: bytes after the last one are no trace's.
        const OryxFileMapping area(&input, OryxSegy::FileHeaderBytes,
                                   qint64(segy.totalTraces()) * inTraceBytes);
        if (!area.data()) {
            skipCard(ToolOutputCheck::readFailure(input.fileName()));
            return CardEnd::Next;
        }
        // The intact callback lets the copy end early once the mapping has lost bytes. The read
        // failure checked next takes precedence over a write failure.
        const bool copied = TraceWriterSubset::copyTraces(
            area.data(), inTraceBytes, records, plan, output,
            [this](int percent) { writePercent(percent); }, [&area] { return area.intact(); });
        // The input cut short by another program while copied: zeros took its traces' place.
        if (!area.intact()) {
            skipCard(ToolOutputCheck::readFailure(input.fileName()));
            return CardEnd::Next;
        }
        if (!copied) {
            skipCard(ToolOutputCheck::writeFailure(outputName));
            return CardEnd::Next;
        }
    }
    input.close();
    index.close();

    // endOutputs receives both save files and three messages: one for a stop, one for a deleted
    // output and one for a finished output.
    return endOutputs(stop, {&output, &outputIndex},
                      {tr("The job was aborted by the user."),
                       tr("Incomplete output file %1 is deleted.").arg(outputName),
                       tr("Output file: %1").arg(outputName)});
}

bool TraceWriterJob::createOutputIndex(const QVector<ffidIndex> &runs, QFile &inputIndex,
                                       QFileDevice &outputIndex, int &shots,
                                       std::vector<qint32> &records,
                                       const std::atomic<bool> &stop)
{
    // Only whole 16-byte records are counted and mapped. For example, a 50-byte index gives 3
    // records and maps 48 bytes.
    const qint64 indexRecords = inputIndex.size() / TraceWriterSubset::IndexRecordBytes;
    const qint64 indexBytes = indexRecords * TraceWriterSubset::IndexRecordBytes;
    // Mapped only when a record is read: with nothing selected nothing is.
    std::unique_ptr<OryxFileMapping> mapping;
    const auto mapped = [&]() -> const char * {
        if (!mapping)
            mapping = std::make_unique<OryxFileMapping>(&inputIndex, 0, indexBytes);
        return mapping->data();
    };
    const QString readError = ToolOutputCheck::readFailure(inputIndex.fileName());
    const bool limited = m_selection.minOffset != 0 || m_selection.maxOffset != 0;
    const char *index = nullptr;
    // With an offset limit, select reads offsets, so the index must be mapped first. An empty
    // index stays null, which select accepts.
    if (limited && indexRecords > 0 && !(index = mapped())) {
        skipCard(readError);
        return false;
    }

    TraceWriterSubset::Picked picked;
    switch (TraceWriterSubset::select(runs, index, indexRecords, m_selection, picked, stop)) {
    case TraceWriterSubset::SelectResult::StartBeyond:
        // This case is logged with writeLine rather than skipCard.
        writeLine(tr("Error: the output shot sequence number must be less than %1!")
                      .arg(runs.size()));
        return false;
    case TraceWriterSubset::SelectResult::BadIndex:
        skipCard(readError);
        return false;
    case TraceWriterSubset::SelectResult::Selected:
        break;
    }
    // The mapping may have lost bytes while select read the offsets; the selection is then
    // discarded.
    if (mapping && !mapping->intact()) {
        skipCard(readError);
        return false;
    }
    // A range cut to the file's shots is reported with its actual end.
    if (picked.clampedEnd > 0) {
        writeLine(tr("Warning: the output shot sequence number range: %1 - %2")
                      .arg(m_selection.startShotNo)
                      .arg(picked.clampedEnd));
    }
    shots = picked.shots;
    records = std::move(picked.records);
    // When nothing was picked, the output index stays empty. Without an offset limit the input
    // index is never mapped at all.
    if (records.empty())
        return true;
    if (!(index = mapped())) {
        skipCard(readError);
        return false;
    }
    if (!TraceWriterSubset::writeIndex(index, records, outputIndex, stop)) {
        skipCard(ToolOutputCheck::writeFailure(outputIndex.fileName()));
        return false;
    }
    // Checked again because writeIndex copied its records from the mapping.
    if (!mapping->intact()) {
        skipCard(readError);
        return false;
    }
    return true;
}
