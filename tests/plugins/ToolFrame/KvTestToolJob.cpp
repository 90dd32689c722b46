/*
 * A test job on ToolSegyJob. doWork writes the log head, runs one card for each input name through
 * runCards, and writes the closing line. runCard opens the card's SEG-Y file, builds its index,
 * and hands over to copyInput. copyInput copies the input to the card's output name, if there is
 * one, and lets endOutputs keep or drop the copy. The same stop flag goes down to both the index
 * step and endOutputs.
 */
#include "KvTestToolJob.h"

#include "OryxSegy.h"

#include <QFile>
#include <QSaveFile>

KvTestToolJob::KvTestToolJob(const QStringList &segyNames, const QStringList &outputNames,
                             QObject *parent)
    : ToolSegyJob(parent)
    , m_segyNames(segyNames)
    , m_outputNames(outputNames)
{
    // The tests show the task name empty for no inputs and naming the first input otherwise.
    nameTask(QStringLiteral("TestTool: %1 ..."), m_segyNames);
}

QString KvTestToolJob::logName() const
{
    return QStringLiteral("TestTool");
}

bool KvTestToolJob::doWork(const std::atomic<bool> &stop)
{
    loadHeaderDefine();
    Head head;
    head.title = QStringLiteral("Test Tool");
    head.settingsRule = QStringLiteral(" -----");
    head.definitionRule = QStringLiteral(" ---");
    head.cardsRule = QStringLiteral(" ------");
    // The head gives the card count as a settings pair, then two lines per card: its 1-based
    // number and its input name.
    head.settingsPairs = QStringList{QStringLiteral("Cards"), QString::number(m_segyNames.size())};
    for (int i = 0; i < m_segyNames.size(); ++i)
        head.cardLines << QString::number(i + 1) << m_segyNames.at(i);
    head.cardCount = m_segyNames.size();
    writeHead(head);

    // The result of runCards goes only to writeClosing; doWork itself returns true.
    const bool complete = runCards(m_segyNames.size(), stop,
                                   [&](int card) { return runCard(card, stop); });
    writeClosing(QStringLiteral("The test jobs finished."), complete);
    return true;
}

KvTestToolJob::CardEnd KvTestToolJob::runCard(int card, const std::atomic<bool> &stop)
{
    startCard(card, m_segyNames.size(), QStringLiteral("Input file"), m_segyNames.at(card));
    QFile file(m_segyNames.at(card));
    const std::unique_ptr<OryxSegy> segy = openSegy(file);
    // An input that cannot be opened ends only this card; runCards goes on with the next.
    if (!segy)
        return CardEnd::Next;
    QFile index;
    const IndexStep step = indexStep(*segy, index, stop, SkipLine::Yes);
    // endOf turns any other index result into the card's ending.
    if (step != IndexStep::Ready)
        return endOf(step);
    writeLine(QStringLiteral("Index ready: %1").arg(index.fileName()));
    return copyInput(card, file, stop);
}

KvTestToolJob::CardEnd KvTestToolJob::copyInput(int card, QFile &input,
                                                const std::atomic<bool> &stop)
{
    // value() gives an empty name for cards past the end of m_outputNames, so those cards end
    // without a copy.
    const QString outputName = m_outputNames.value(card);
    if (outputName.isEmpty())
        return CardEnd::Next;
    QSaveFile output(outputName);
    // The input is rewound before copying; a failed open or a short write logs an error and skips
    // the copy.
    if (!output.open(QIODevice::WriteOnly) || !input.seek(0)
        || output.write(input.readAll()) != input.size()) {
        skipCard(QStringLiteral("Error: no copy: %1").arg(outputName));
        return CardEnd::Next;
    }
    writeLine(QStringLiteral("Copy written"));
    // The three messages are, in order, the stop notice, the dropped line and the written line,
    // matching how TestToolJob sees a stopped or a committed copy end.
    return endOutputs(stop, {&output},
                      {QStringLiteral("The copy was stopped."),
                       QStringLiteral("Dropped: %1").arg(outputName),
                       QStringLiteral("Output file: %1").arg(outputName)});
}
