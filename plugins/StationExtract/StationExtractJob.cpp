/*
 * Runs the station extraction over its copy of the settings. doWork writes the report head, runs
 * runCard once per input, and closes with a stopped or a finished text. runCard opens the SEG-Y
 * file and refuses outputs that would land on an input, its index or an earlier output. It then
 * builds or reuses the index, reads the shot runs, checks the first shot's headers, and has the
 * library write the geometry file and, on request, its text export. Each failure that returns
 * CardEnd::Next reports itself and leaves later cards to run.
 */
#include "StationExtractJob.h"

#include "OryxSegy.h"
#include "ToolOutputCheck.h"

#include <QFile>

#include <exception>

namespace {

const QString IndexSuffix = QStringLiteral(".index");
const QString TextSuffix = QStringLiteral(".txt");

QString rule()
{
    // The line of 26 dashes under each heading of the report head.
    return QString(26, QLatin1Char('-'));
}

} // namespace

StationExtractJob::StationExtractJob(const StationExtractSettings &settings, QObject *parent)
    : ToolSegyJob(parent)
    , m_settings(settings)
{
    nameTask(tr("StationExtract: %1 ..."), m_settings.inputFileNames);
}

StationExtractJob::~StationExtractJob() = default;

QString StationExtractJob::logName() const
{
    return QStringLiteral("StationExtract");
}

QString StationExtractJob::geometryWaitMessage(qint64 traces)
{
    // Example: 1,000,000 traces get the text ending in dots; 999,999 get the one that asks to
    // wait.
    return traces >= LongGeometryTraces ? tr("Create geometry file ......")
                                        : tr("Create geometry file, please wait ...");
}

ToolJob::Head StationExtractJob::head() const
{
    Head head;
    head.title = tr("Geometry from SEGY");
    head.settingsHeading = tr("User settings");
    head.settingsRule = rule();
    head.definitionRule = rule();
    head.cardsRule = rule();
    // Pairs are appended as a name followed by its value.
    head.settingsPairs << tr("Export to text") << (m_settings.geoToText ? tr("yes") : tr("no"));
    // The dialog keeps fileNum equal to the list's length.
    head.addCards(m_settings.fileNum, m_settings.inputFileNames, m_settings.geoNames);
    return head;
}

bool StationExtractJob::doWork(const std::atomic<bool> &stop)
{
    loadHeaderDefine();
    writeHead(head());
    // Cards are counted by the list's length, not by fileNum.
    runCards(m_settings.inputFileNames.size(), stop,
             [&](int card) { return runCard(card, stop); });
    // The job returns true whether it stopped or finished; only the report's closing lines tell
    // the two apart.
    if (stop) {
        writeLine(QString());
        writeLine(tr("The jobs of acquiring geometry from SEGY stopped abnormally!"));
        writeLine(QString());
        writeDateTime();
    } else {
        writeClosing(tr("The jobs of acquiring geometry from SEGY finished."), true);
    }
    return true;
}

QString StationExtractJob::geoNameOf(int card) const
{
    // Uses the derived name when geoNames has an entry for the card. Otherwise it uses the input
    // path plus ".geo", the same rule composeOutputFiles applies.
    return m_settings.geoNames.value(card, m_settings.inputFileNames.value(card)
                                               + QStringLiteral(".geo"));
}

QStringList StationExtractJob::takenBefore(int card) const
{
    QStringList written;
    for (int i = 0; i < card; ++i)
        written << geoNameOf(i);
    // Earlier outputs count under their own name and, with text export on, with ".txt" as well.
    // Inputs count under their own name and with ".index".
    QStringList sides{QString()};
    if (m_settings.geoToText)
        sides << TextSuffix;
    return ToolOutputCheck::takenBefore(card, m_settings.inputFileNames,
                                        {QString(), IndexSuffix}, written, sides);
}

StationExtractJob::CardEnd StationExtractJob::runCard(int card, const std::atomic<bool> &stop)
{
    const QString input = m_settings.inputFileNames.at(card);
    QString geoName = geoNameOf(card);
    startCard(card, m_settings.inputFileNames.size(), tr("Input file"), input);

    QFile segyFile(input);
    const std::unique_ptr<OryxSegy> opened = openSegy(segyFile);
    if (!opened)
        return CardEnd::Next;
    OryxSegy &segy = *opened;
    // Checked before anything is written, links resolved: neither output may take the place
    // of an input, its index or what an earlier card wrote, nor the text that of its own
    // geometry file.
    const QStringList taken = takenBefore(card);
    QString clash = ToolOutputCheck::inputClash(geoName, taken);
    if (clash.isEmpty() && m_settings.geoToText)
        clash = ToolOutputCheck::inputClash(geoName + TextSuffix, taken + QStringList(geoName));
    if (!clash.isEmpty()) {
        skipCard(clash);
        return CardEnd::Next;
    }
    // Without a whole trace the check would pass on no shot and an empty geometry file
    // would replace the one beside the input.
    if (segy.totalTraces() <= 0) {
        skipCard(tr("Error: the file holds no trace that can be read: %1").arg(segyFile.fileName()));
        return CardEnd::Next;
    }

    QFile index;
    // endOf turns any step result other than Ready into this card's end.
    const IndexStep step = indexStep(segy, index, stop, SkipLine::No, CreateErrorLead::EmptyLine);
    if (step != IndexStep::Ready)
        return endOf(step);
    QVector<ffidIndex> runs;
    // The runs read from the index feed both the first-shot check and the geometry step.
    if (!readFfidRuns(segy, index, runs, stop))
        return CardEnd::Next;
    // The index is closed before the long geometry step. The SEG-Y file stays open, because that
    // step reads it.
    index.close();

    QStringList messages;
    const bool checked = segy.checkOneShotHeader(runs, 0, &messages);
    // A read failure during the check outranks its result. The card is skipped with the
    // read-failure text, and no check message is written.
    if (segy.readFailed()) {
        skipCard(ToolOutputCheck::readFailure(input));
        return CardEnd::Next;
    }
    // Example: of 35 messages, the first 20 are written.
    for (int i = 0; i < qMin(ShownCheckMessages, messages.size()); ++i)
        writeLine(messages.at(i));
    if (!checked) {
        writeLine(QString());
        writeLine(tr("There may be more errors in the header."));
        writeLine(tr("Please check the header definition!"));
        writeLine(tr("The present job will be skipped!"));
        return CardEnd::Next;
    }

    writeLine(QString());
    writeLine(geometryWaitMessage(segy.totalTraces()));
    int sources = 0;
    int groups = 0;
    bool created = false;
    try {
        // An exception is treated as a false return and judged by the same branches below.
        created = segy.createGeometryFile(runs, false, true, geoName, &sources, &groups, this,
                                          stop);
    } catch (const std::exception &) {
        // The library's own text names the same path; the report gives the job's line.
        created = false;
    }
    // A stop during the geometry step ends the card as Stop, before any failure text.
    if (stop)
        return CardEnd::Stop;
    // A failed write that comes with a read error gets the read-failure text. Any other failure
    // names the geometry file instead.
    if (!created && segy.readFailed()) {
        writeLine(QString());
        skipCard(ToolOutputCheck::readFailure(input));
        return CardEnd::Next;
    }
    if (!created) {
        writeLine(QString());
        writeLine(tr("Error: fail to create the file: %1").arg(geoName));
        return CardEnd::Next;
    }
    // The SEG-Y file is closed before the export, which reads only the geometry file.
    segyFile.close();
    writeLine(QString());
    writeLine(tr("Number of shots: %1").arg(sources));
    writeLine(tr("Number of groups: %1").arg(groups));
    writeLine(tr("Output geometry file: %1").arg(geoName));

    if (m_settings.geoToText) {
        QString textName = geoName + TextSuffix;
        // A failed export is reported, but the card still ends as Next, the same as a success.
        if (OryxSegy::exportGeometry(geoName, textName, false)) {
            writeLine(tr("Output geometry text file: %1").arg(textName));
        } else {
            writeLine(QString());
            writeLine(tr("Error: fail to export the file: %1").arg(textName));
        }
    }
    return CardEnd::Next;
}
