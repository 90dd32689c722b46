/*
 * Reads the project's trace-header definition and writes a tool job's report through the job's
 * output signals: the head, one pair block per card, skip and percentage lines, and the closing. A
 * job calls loadHeaderDefine before writeHead and runCards; a failed read leaves its message in
 * m_defineError, which writeHeaderDefine prints and which makes runCards skip every card. Within a
 * card, beginCard resets the pending pairs, addPair and addPairs extend them, and writePairs or
 * skipCard empties them. m_card and m_cards, set by beginCard, turn a card's percentage into
 * overall progress.
 */
#include "ToolJob.h"

#include "KvTraceHeaderDefineNode.h"
#include "OryxSegy.h"
#include "ToolOutputCheck.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Indexed by word number; the names are marked for translation here and translated when printed.
const char *const WordNames[OryxHeaderDef::WordCount] = {
    QT_TRANSLATE_NOOP("ToolJob", "ffid"),         QT_TRANSLATE_NOOP("ToolJob", "channel_no"),
    QT_TRANSLATE_NOOP("ToolJob", "offset"),       QT_TRANSLATE_NOOP("ToolJob", "group_elev"),
    QT_TRANSLATE_NOOP("ToolJob", "source_elev"),  QT_TRANSLATE_NOOP("ToolJob", "source_depth"),
    QT_TRANSLATE_NOOP("ToolJob", "source_x"),     QT_TRANSLATE_NOOP("ToolJob", "source_y"),
    QT_TRANSLATE_NOOP("ToolJob", "group_x"),      QT_TRANSLATE_NOOP("ToolJob", "group_y"),
    QT_TRANSLATE_NOOP("ToolJob", "source_line"),  QT_TRANSLATE_NOOP("ToolJob", "source_stat"),
    QT_TRANSLATE_NOOP("ToolJob", "group_line"),   QT_TRANSLATE_NOOP("ToolJob", "group_stat"),
    QT_TRANSLATE_NOOP("ToolJob", "coor_scalar")};

} // namespace

ToolJob::ToolJob(QObject *parent)
    : KvContinuityJob(parent)
{
}

ToolJob::~ToolJob() = default;

bool ToolJob::loadTraceHeaderDefine(OryxHeaderDef &hdrDef)
{
    KvTraceHeaderDefine define;
    const bool read = KvTraceHeaderDefineNode().readDefine(define);
    for (int word = 0; word < OryxHeaderDef::WordCount; ++word)
        hdrDef.setWord(OryxHeaderDef::Word(word), define.pos[word], define.bytes[word]);
    hdrDef.setScalarFlag(define.scalar_coord_enabled ? 1 : 0);
    return read;
}

void ToolJob::printTraceHeaderDefine(const OryxHeaderDef &hdrDef, QStringList &pairs)
{
    for (int word = 0; word < OryxHeaderDef::WordCount; ++word) {
        const int position = hdrDef.position(OryxHeaderDef::Word(word));
        // Each word yields two entries, its name and then the padded position followed by the byte
        // count; position 9 with 4 bytes gives "  9 4".
        pairs << tr(WordNames[word])
              << positionPad(position) + QString::number(position) + QLatin1Char(' ')
                     + QString::number(hdrDef.bytes(OryxHeaderDef::Word(word)));
    }
    pairs << tr("*Enable scalar") << (hdrDef.scalarFlag() == 1 ? tr("yes") : tr("no"));
}

QString ToolJob::positionPad(int position)
{
    // Position 9 has 1 digit and gets 2 blanks; 181 gets none; 1234 would need -1 and qMax turns
    // that into 0.
    const int digits = QString::number(position).size();
    return QString(qMax(0, 3 - digits), QLatin1Char(' '));
}

void ToolJob::Head::addCards(int count, const QStringList &inputs, const QStringList &outputs)
{
    // value(): a record whose count runs past its lists shows empty names.
    for (int i = 0; i < count; ++i) {
        // Each card adds three entries; with count 2, inputs {a} and no outputs, the second card
        // shows "2", an empty name and " | ".
        cardLines << QString::number(i + 1) << inputs.value(i)
                  << QStringLiteral(" | ") + outputs.value(i);
    }
    cardCount = count;
}

void ToolJob::handleResults(int failed)
{
    KvContinuityJob::handleResults(failed);
}

void ToolJob::nameTask(const QString &textTemplate, const QStringList &names)
{
    // Without names the task name stays as it was.
    if (!names.isEmpty())
        setTaskName(textTemplate.arg(names.first()));
}

void ToolJob::loadHeaderDefine()
{
    m_defineError.clear();
    // The error is cleared first, so a second load that succeeds leaves no stale message.
    if (!loadTraceHeaderDefine(m_hdrDef))
        m_defineError = KvTraceHeaderDefineNode::readFailure();
}

void ToolJob::writeHeaderDefine()
{
    // With the error set, the definition pairs are not printed, because they would be defaults
    // rather than the project's.
    if (!m_defineError.isEmpty()) {
        writeLine(m_defineError);
        return;
    }
    QStringList definition;
    printTraceHeaderDefine(m_hdrDef, definition);
    emit outputPairInfos(definition);
}

void ToolJob::writeLine(const QString &line)
{
    emit outputInfo(line);
}

void ToolJob::writeDateTime()
{
    emit outputCurrentDateTime();
}

void ToolJob::writeHead(const Head &head)
{
    writeDateTime();
    writeLine(QString());
    writeLine(QStringLiteral("$$$$$$$$$______ ") + head.title
              + QStringLiteral(" ______$$$$$$$$$"));
    writeLine(QString());
    if (head.withSettings) {
        // An empty heading falls back to the translated "User Settings"; the rule is appended
        // either way.
        const QString settingsHeading =
            head.settingsHeading.isEmpty() ? tr("User Settings") : head.settingsHeading;
        writeLine(settingsHeading + head.settingsRule);
        writeLine(QString());
        emit outputPairInfos(head.settingsPairs);
        writeLine(QString());
    }
    writeLine(tr("SEGY trace header definition") + head.definitionRule);
    writeHeaderDefine();
    writeLine(QString());
    writeLine(tr("Job cards") + head.cardsRule);
    for (const QString &line : head.cardLines)
        writeLine(line);
    writeLine(QString());
    writeLine(tr("Number of job cards: ") + QString::number(head.cardCount));
}

void ToolJob::writeClosing(const QString &closingLine, bool complete)
{
    // Only a complete run forces the bar to 100; a stopped run leaves it where the last card put
    // it.
    if (complete)
        setProgress(100.0f);
    writeLine(QString());
    writeLine(closingLine);
    writeDateTime();
}

bool ToolJob::runCards(int count, const std::atomic<bool> &stop,
                       const std::function<CardEnd(int card)> &runCard)
{
    for (int card = 0; card < count; ++card) {
        // The stop flag is read before each card, so a card already started always finishes its
        // own step.
        if (stop)
            return false;
        // The skipped card still gets its number line and progress move, and the loop goes on, so
        // every card reports the same error.
        if (!m_defineError.isEmpty()) {
            // Header words the project did not ask for would pass for its own.
            beginCard(card, count);
            writeLine(QString());
            skipCard(m_defineError);
        } else if (runCard(card) == CardEnd::Stop) {
            return false;
        }
    }
    return true;
}

void ToolJob::startCard(int index, int count, const QString &label, const QString &path)
{
    beginCard(index, count);
    writeLine(QString());
    addPair(label, path);
}

void ToolJob::beginCard(int index, int count)
{
    m_card = index;
    m_cards = count;
    // The pending pairs are replaced rather than extended, so pairs left over from a previous card
    // are dropped here.
    m_pairs = QStringList{tr("-----Job no."), QStringLiteral("%1 / %2").arg(index + 1).arg(count)};
    setCardProgress(0);
}

void ToolJob::addPair(const QString &name, const QString &value)
{
    m_pairs << name << value;
}

void ToolJob::addPairs(const QStringList &pairs)
{
    m_pairs << pairs;
}

void ToolJob::writePairs()
{
    // An empty block is not emitted, yet the pairs are cleared in both cases.
    if (!m_pairs.isEmpty())
        emit outputPairInfos(m_pairs);
    m_pairs.clear();
}

void ToolJob::skipCard(const QString &error)
{
    // Pairs gathered for the card are dropped unwritten, so only the error lines appear for it.
    m_pairs.clear();
    writeLine(error);
    writeLine(tr("The present job will be skipped!"));
}

bool ToolJob::openInput(QFile &file)
{
    if (file.open(QIODevice::ReadOnly))
        return true;
    skipCard(tr("Error: fail to open the file: %1").arg(file.fileName()));
    return false;
}

ToolJob::CardEnd ToolJob::endOutputs(const std::atomic<bool> &stop,
                                     const QList<QSaveFile *> &files, const OutputEnd &lines)
{
    // On a stop every output is discarded and the card returns Stop, which ends runCards with
    // false.
    if (stop) {
        for (QSaveFile *file : files)
            file->cancelWriting();
        writeLine(QString());
        writeLine(lines.abortLine);
        writeLine(QString());
        writeLine(lines.deletedLine);
        return CardEnd::Stop;
    }
    // A commit failure skips the card but returns Next, so later cards still run.
    const QString failed = ToolOutputCheck::commitAll(files);
    if (!failed.isEmpty()) {
        skipCard(failed);
        return CardEnd::Next;
    }
    writeLine(QString());
    writeLine(lines.writtenLine);
    return CardEnd::Next;
}

std::unique_ptr<OryxSegy> ToolJob::openSegy(QFile &file)
{
    // openInput has already written the skip lines, so the caller only needs to end the card.
    if (!openInput(file))
        return nullptr;
    auto segy = std::make_unique<OryxSegy>(&file);
    // The project's definition is handed to the reader before the summary is taken, so the summary
    // follows that definition.
    segy->copyHdrDef(hdrDef());
    addPairs(segy->showSeisSummary());
    writePairs();
    return segy;
}

void ToolJob::writePercent(int percent)
{
    writeLine(QStringLiteral("__%1%").arg(percent));
    setCardProgress(percent);
}

void ToolJob::setCardProgress(int percent)
{
    // Before any beginCard m_cards is 0 and the bar is left alone, which also avoids a division by
    // zero.
    if (m_cards <= 0)
        return;
    // Card 2 of 4 at 50 percent gives 100 * (2 + 0.5) / 4 = 62.5; percentages outside 0 to 100 are
    // clamped first.
    const float share = qBound(0, percent, 100) / 100.0f;
    setProgress(100.0f * (m_card + share) / m_cards);
}
