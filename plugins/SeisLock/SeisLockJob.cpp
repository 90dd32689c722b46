/*
 * Runs the coordinate transform over a list of SEG-Y files, one card per input. doWork writes the
 * job head and runs each card through runCard. runCard refuses clashing, unreadable or unsuitable
 * inputs, builds or opens the index, reads the FFID runs and checks one shot's headers.
 * writeOutput then copies the index, draws or reuses the shift and angle, copies the file header
 * unchanged and streams the traces through SeisLockTransform::copyTraces. Both outputs are
 * QSaveFiles committed or discarded by endOutputs. The drawn shift, angle and second persist
 * across cards in members.
 */
#include "SeisLockJob.h"

#include "OryxSegy.h"
#include "ToolOutputCheck.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <memory>

namespace {

const QString IndexSuffix = QStringLiteral(".index");
const int MaxHeaderMessages = 20;
const int ShotTraces = 10;
//! Bytes of one step of the index copy.
const qint64 IndexChunk = qint64(8) << 20;

//! The run whose headers are checked: the first of at least ten traces, else the last.
int checkedShot(const QVector<ffidIndex> &runs)
{
    // Counting in 64 bits keeps last - first + 1 from overflowing. For example, a run from 5 to 14
    // has 10 traces and is chosen.
    for (int i = 0; i < runs.size(); ++i) {
        if (qint64(runs.at(i).last) - runs.at(i).first + 1 >= ShotTraces)
            return i;
    }
    // Gives -1 for an empty list; checkHeader returns before calling it in that case.
    return runs.size() - 1;
}

} // namespace

SeisLockJob::SeisLockJob(const SeisLockSettings &settings, QObject *parent)
    : ToolSegyJob(parent)
    , m_settings(settings)
{
    nameTask(tr("SeisLock: %1 ..."), m_settings.inputFileNames);
}

SeisLockJob::~SeisLockJob() = default;

QString SeisLockJob::logName() const
{
    return QStringLiteral("SeisLock");
}

void SeisLockJob::handleResults(int failed)
{
    ToolSegyJob::handleResults(failed);
}

QString SeisLockJob::fitError()
{
    return tr("Error: the transformed coordinates do not fit the trace header.");
}

ToolJob::Head SeisLockJob::head() const
{
    Head head;
    head.title = tr("Seis Lock");
    head.withSettings = false;
    head.definitionRule = QLatin1Char(' ') + QString(14, QLatin1Char('-'));
    head.cardsRule = QString(24, QLatin1Char('-'));
    head.addCards(m_settings.totalFiles, m_settings.inputFileNames, m_settings.outputFileNames);
    return head;
}

bool SeisLockJob::doWork(const std::atomic<bool> &stop)
{
    loadHeaderDefine();
    writeHead(head());
    // runCard's CardEnd tells runCards whether to go on to the next card.
    const bool complete = runCards(m_settings.inputFileNames.size(), stop,
                                   [&](int card) { return runCard(card, stop); });
    // The closing line reports completion only when every card ran and stop was never raised.
    // doWork itself returns true either way.
    writeClosing(tr("The jobs of encrypting SEGY finished."), complete && !stop);
    return true;
}

bool SeisLockJob::drawTransformParameters(OryxSegy &segy)
{
    // Never seeded: the clock only decides which files share one draw.
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    // Cards begun within the same clock second reuse one draw. The transform is still rebuilt for
    // every file, because its reference point is that file's first source.
    if (second != m_drawnSecond) {
        QRandomGenerator *random = QRandomGenerator::system();
        const qint32 range = SeisLockTransform::ShiftRange;
        // bounded's upper bound is exclusive, so shifts run from -1000000 to 1000000 inclusive and
        // angles from 1 to 359. The angle is never 0.
        m_shiftX = random->bounded(-range, range + 1);
        m_shiftY = random->bounded(-range, range + 1);
        m_angleDegrees = random->bounded(1, 360);
        m_drawnSecond = second;
    }
    // The reference point comes from the first trace header; fits is false when the shifted point
    // has no int32 value.
    const fbRec first = segy.getTrHeaderPars(0);
    bool fits = false;
    m_transform = SeisLockTransform(m_shiftX, m_shiftY, m_angleDegrees, first.source_x,
                                    first.source_y, fits);
    return fits;
}

SeisLockJob::CardEnd SeisLockJob::runCard(int card, const std::atomic<bool> &stop)
{
    const QString inputName = m_settings.inputFileNames.at(card);
    // value rather than at: a missing output name arrives empty and is refused below.
    const QString outputName = m_settings.outputFileNames.value(card);
    startCard(card, m_settings.inputFileNames.size(), tr("Input file"), inputName);
    QFile input(inputName);
    const std::unique_ptr<OryxSegy> opened = openSegy(input);
    if (!opened)
        return CardEnd::Next;
    OryxSegy &segy = *opened;

    // Checked before anything is written: an input, or an index the next step may build.
    QString refusal = outputName.isEmpty()
                        ? tr("Error: fail to create the file: %1").arg(outputName)
                        : ToolOutputCheck::cardClash(card, m_settings.inputFileNames,
                                                     m_settings.outputFileNames,
                                                     {QString(), IndexSuffix});
    // The checks run in order, and the first refusal found is the one logged.
    if (refusal.isEmpty())
        refusal = ToolOutputCheck::unreadable(segy, false);
    if (refusal.isEmpty() && !SeisLockTransform::coordinatesInHeader(hdrDef()))
        refusal = fitError();
    if (!refusal.isEmpty()) {
        skipCard(refusal);
        return CardEnd::Next;
    }

    QFile index;
    const IndexStep step = indexStep(segy, index, stop, SkipLine::No);
    // Any step other than Ready ends the card as endOf maps it, for example after a stop.
    if (step != IndexStep::Ready)
        return endOf(step);
    QVector<ffidIndex> runs;
    if (!readFfidRuns(segy, index, runs, stop))
        return CardEnd::Next;
    const bool sound = checkHeader(segy, runs);
    // A read failure during the header check is reported as such before the header result is
    // weighed.
    if (segy.readFailed()) {
        skipCard(ToolOutputCheck::readFailure(inputName));
        return CardEnd::Next;
    }
    if (!sound) {
        writeLine(QString());
        writeLine(tr("Warning: there may be more errors in the header."));
        writeLine(tr("Please check the header definition!"));
        writeLine(tr("The present job will be skipped!"));
        return CardEnd::Next;
    }
    return writeOutput(card, input, segy, index, stop);
}

bool SeisLockJob::checkHeader(OryxSegy &segy, const QVector<ffidIndex> &runs)
{
    // An empty list has no shot to check.
    if (runs.isEmpty())
        return true;
    QStringList messages;
    const bool sound = segy.checkOneShotHeader(runs, checkedShot(runs), &messages);
    for (const QString &message : messages.mid(0, MaxHeaderMessages))
        writeLine(message);
    return sound;
}

SeisLockJob::CardEnd SeisLockJob::writeOutput(int card, QFile &input, OryxSegy &segy,
                                              QFile &index, const std::atomic<bool> &stop)
{
    const QString outputName = m_settings.outputFileNames.at(card);
    const QString outputIndexName = outputName + IndexSuffix;

    // Both take the place of older files of their names only once they are complete.
    QSaveFile outputIndex(outputIndexName);
    if (!outputIndex.open(QIODevice::WriteOnly)) {
        skipCard(tr("Error: fail to create the file: %1").arg(outputIndexName));
        return CardEnd::Next;
    }
    QString failure;
    const std::unique_ptr<char[]> chunk(new char[IndexChunk]);
    // The copy restarts at byte 0 whatever position earlier reading of the index left.
    if (!index.seek(0))
        failure = ToolOutputCheck::readFailure(index.fileName());
    // A failure ends the loop at once. For example, a 20 MiB index is copied in steps of 8, 8 and
    // 4 MiB.
    for (qint64 left = index.size(); failure.isEmpty() && left > 0;) {
        const qint64 n = qMin(left, IndexChunk);
        if (index.read(chunk.get(), n) != n)
            failure = ToolOutputCheck::readFailure(index.fileName());
        else if (outputIndex.write(chunk.get(), n) != n)
            failure = ToolOutputCheck::writeFailure(outputIndexName);
        left -= n;
    }
    // The input index is closed before the much longer trace copy begins.
    index.close();
    if (!failure.isEmpty()) {
        skipCard(failure);
        return CardEnd::Next;
    }

    QSaveFile output(outputName);
    if (!output.open(QIODevice::WriteOnly)) {
        skipCard(tr("Error: fail to open the file: %1").arg(outputName));
        return CardEnd::Next;
    }
    // The draw comes only after both output files are open, so a card that cannot open them uses
    // no draw.
    if (!drawTransformParameters(segy)) {
        skipCard(fitError());
        return CardEnd::Next;
    }
    char fileHeader[OryxSegy::FileHeaderBytes];
    if (!input.seek(0) || input.read(fileHeader, sizeof fileHeader) != qint64(sizeof fileHeader)) {
        skipCard(ToolOutputCheck::readFailure(input.fileName()));
        return CardEnd::Next;
    }
    if (output.write(fileHeader, sizeof fileHeader) != qint64(sizeof fileHeader)) {
        skipCard(ToolOutputCheck::writeFailure(outputName));
        return CardEnd::Next;
    }

    const qint64 total = segy.totalTraces();
    // Files of at least 1000000 traces write a percentage line each time the whole tenths rise.
    // Smaller files update the card's progress after every block.
    const bool large = total >= SeisLockTransform::LargeFile;
    writeLine(QString());
    writeLine(large ? tr("Start encrypting ......") : tr("Start encrypting, please wait ..."));

    const OryxHeaderDef &def = hdrDef();
    int lastPercent = 0;
    // For example, with total 4000000 and 1500000 done, percentAfter gives 30.
    const auto afterBlock = [&](qint64 done) {
        const int percent = SeisLockTransform::percentAfter(done, total);
        if (!large) {
            setCardProgress(percent);
        } else if (percent > lastPercent) {
            writePercent(percent);
            lastPercent = percent;
        }
    };
    // The header reads above move the file's position.
    if (!input.seek(OryxSegy::FileHeaderBytes)) {
        skipCard(ToolOutputCheck::readFailure(input.fileName()));
        return CardEnd::Next;
    }
    const SeisLockTransform::CopyEnd end =
        m_transform.copyTraces(input, output, total, segy.trBytes(), def, stop, afterBlock);
    input.close();
    // Stopped falls through with Done: endOutputs receives the stop flag and the abort, deletion
    // and success messages.
    switch (end) {
    case SeisLockTransform::CopyEnd::ReadFailed:
        skipCard(ToolOutputCheck::readFailure(input.fileName()));
        return CardEnd::Next;
    case SeisLockTransform::CopyEnd::WriteFailed:
        skipCard(ToolOutputCheck::writeFailure(outputName));
        return CardEnd::Next;
    case SeisLockTransform::CopyEnd::DoesNotFit:
        skipCard(fitError());
        return CardEnd::Next;
    case SeisLockTransform::CopyEnd::Stopped:
    case SeisLockTransform::CopyEnd::Done:
        break;
    }

    return endOutputs(stop, {&output, &outputIndex},
                      {tr("The job was aborted by the user."),
                       tr("Incomplete output file %1 is deleted.").arg(outputName),
                       tr("Output file: %1").arg(outputName)});
}
