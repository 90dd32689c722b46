#include "KvTestToolJob.h"

#include "OryxSegy.h"

#include <QFile>

KvTestToolJob::KvTestToolJob(const QStringList &segyNames, QObject *parent)
    : ToolSegyJob(parent)
    , m_segyNames(segyNames)
{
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
    head.settingsPairs = QStringList{QStringLiteral("Cards"), QString::number(m_segyNames.size())};
    for (int i = 0; i < m_segyNames.size(); ++i)
        head.cardLines << QString::number(i + 1) << m_segyNames.at(i);
    head.cardCount = m_segyNames.size();
    writeHead(head);

    bool complete = true;
    for (int i = 0; i < m_segyNames.size(); ++i) {
        if (stop) {
            complete = false;
            break;
        }
        beginCard(i, m_segyNames.size());
        writeLine(QString());
        addPair(QStringLiteral("Input file"), m_segyNames.at(i));
        QFile file(m_segyNames.at(i));
        if (!openInput(file))
            continue;
        OryxSegy segy(&file);
        segy.copyHdrDef(hdrDef());
        addPairs(segy.showSeisSummary());
        writePairs();
        QFile index;
        const IndexStep step = indexStep(segy, index, stop, SkipLine::Yes);
        if (step == IndexStep::Stopped) {
            complete = false;
            break;
        }
        if (step == IndexStep::Ready)
            writeLine(QStringLiteral("Index ready: %1").arg(index.fileName()));
    }
    writeClosing(QStringLiteral("The test jobs finished."), complete);
    return true;
}
