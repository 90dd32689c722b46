/*
 * Prepares SEG-Y inputs for tool jobs. indexStep writes a wait message, builds the index through
 * the file-format library with the job as progress receiver, reports a read or create failure as
 * the card's error, and then opens the index. readFfidRuns scans that opened index into FFID runs.
 * Both steps take the job's stop flag, and endOf turns a step that did not finish into the card's
 * end.
 */
#include "ToolSegyJob.h"

#include "OryxSegy.h"
#include "ToolOutputCheck.h"

#include <QFile>

ToolSegyJob::ToolSegyJob(QObject *parent)
    : ToolJob(parent)
{
}

ToolSegyJob::~ToolSegyJob() = default;

void ToolSegyJob::progress(int proValue)
{
    writePercent(proValue);
}

QString ToolSegyJob::indexWaitMessage(qint64 traces)
{
    // Both tests are strict. 40000000 traces give the ten-minute text, 8000000 the several-minutes
    // text, and exactly 5000000 the plain one.
    if (traces > 30000000)
        return tr("Create segy index file, this may take more than 10 minutes ......");
    if (traces > 5000000)
        return tr("Create segy index file, this may take several minutes ......");
    return tr("Create segy index file, please wait ...");
}

ToolJob::CardEnd ToolSegyJob::endOf(IndexStep step)
{
    return step == IndexStep::Stopped ? CardEnd::Stop : CardEnd::Next;
}

ToolSegyJob::IndexStep ToolSegyJob::indexStep(OryxSegy &segy, QFile &index,
                                              const std::atomic<bool> &stop,
                                              SkipLine afterCreateError,
                                              CreateErrorLead beforeCreateError)
{
    QString indexPath = segy.segyName() + QStringLiteral(".index");
    if (!segy.indexExist()) {
        // The empty line sets the wait message apart from the card's earlier output.
        writeLine(QString());
        writeLine(indexWaitMessage(segy.totalTraces()));
        const bool created = segy.createSegyIndexFile(indexPath, this, stop);
        // The stop is checked before the result, so a stopped build ends the cards with no error
        // line even if creation also failed.
        if (stop)
            return IndexStep::Stopped;
        if (!created) {
            if (beforeCreateError == CreateErrorLead::EmptyLine)
                writeLine(QString());
            // The input lost traces while they were read: the card cannot go on.
            if (segy.readFailed()) {
                skipCard(ToolOutputCheck::readFailure(segy.segyName()));
                return IndexStep::Failed;
            }
            const QString error = tr("Error: fail to create the file: %1").arg(indexPath);
            if (afterCreateError == SkipLine::Yes) {
                skipCard(error);
            } else {
                writeLine(error);
            }
            return IndexStep::Failed;
        }
    }
    // An index that already existed is opened under the same name. openInput's result alone
    // decides between Ready and Failed.
    index.setFileName(indexPath);
    return openInput(index) ? IndexStep::Ready : IndexStep::Failed;
}

bool ToolSegyJob::readFfidRuns(OryxSegy &segy, QFile &index, QVector<ffidIndex> &runs,
                               const std::atomic<bool> &stop)
{
    // A stop counts as success even when the scan returned false, so the stop, and not a read
    // error, ends the card.
    if (segy.createFFIDIndex(&index, runs, stop) || stop)
        return true;
    skipCard(ToolOutputCheck::readFailure(index.fileName()));
    return false;
}
