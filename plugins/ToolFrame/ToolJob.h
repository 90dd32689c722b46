#ifndef TOOLJOB_H
#define TOOLJOB_H

#include "KvContinuityJob.h"
#include "OryxHeaderDef.h"

#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class OryxSegy;
class QFile;
class QSaveFile;

//! The frame of a tool's job: the project's trace-header definition, the report head and
//! closing lines, the pair block of each card, skipped cards and percentage lines. A tool's
//! job derives from it (or from ToolSegyJob when it builds SEG-Y indexes), keeps its own
//! copy of the dialog's settings and runs its cards in doWork.
//!
//! Report lines go out through the job signals only; the task tracker writes the log file.
//! Everything but the constructor and progress lines runs on the job's thread.
class ToolJob : public KvContinuityJob
{
    Q_OBJECT

public:
    explicit ToolJob(QObject *parent = nullptr);
    ~ToolJob() override;

    //! The project's trace-header definition (the defaults when it stores none), read on
    //! the calling thread: positions, byte counts and the scalar flag. The one loader of
    //! every tool. False when the user database could not be read (another process holding
    //! it past the busy time-out, a damaged file): \a hdrDef then holds the defaults, which
    //! are not the project's, and no file may be read or written with them.
    static bool loadTraceHeaderDefine(OryxHeaderDef &hdrDef);
    //! Appends the definition's 16 name/value pairs: each word with its right-aligned
    //! position and byte count ("  9 4", "181 4"), then "*Enable scalar" yes or no.
    static void printTraceHeaderDefine(const OryxHeaderDef &hdrDef, QStringList &pairs);
    //! The blanks that right-align a byte position in three characters.
    static QString positionPad(int position);

    //! What the head of a report holds besides its fixed headings.
    struct Head
    {
        QString title;
        //! Whether the head has a "User Settings" block; a tool without options has none.
        bool withSettings = true;
        //! The settings heading; empty: "User Settings".
        QString settingsHeading;
        //! Each heading's own rule, such as " " followed by 29 "-".
        QString settingsRule;
        QString definitionRule;
        QString cardsRule;
        QStringList settingsPairs;
        //! All lines of the card list.
        QStringList cardLines;
        int cardCount = 0;

        //! The card list of a tool with one input and one output a card: for each of the
        //! \a count cards its number, its input and " | " with its output.
        void addCards(int count, const QStringList &inputs, const QStringList &outputs);
    };

protected:
    //! How a card ends for the card loop.
    enum class CardEnd {
        Next,
        //! No further card; the closing lines follow.
        Stop
    };

    //! The lines a card that writes its outputs through QSaveFile ends with, in the tool's
    //! own words.
    struct OutputEnd
    {
        //! After a stop: the abort line, and the line that the output named is deleted.
        QString abortLine;
        QString deletedLine;
        //! After the commit: the line that names the output.
        QString writtenLine;
    };

    void handleResults(int failed) override;

    //! The task name \a textTemplate with the first of \a names as %1; none for no names.
    void nameTask(const QString &textTemplate, const QStringList &names);

    //! The definition that loadHeaderDefine read at the start of doWork.
    const OryxHeaderDef &hdrDef() const { return m_hdrDef; }
    //! loadTraceHeaderDefine into hdrDef(). When the database cannot be read, the job
    //! reads and writes no file: runCards skips every card with an error line naming the
    //! database, and writeHeaderDefine shows that line in place of the definition.
    void loadHeaderDefine();
    //! The definition block under its heading: the pairs of printTraceHeaderDefine as one
    //! aligned block, or the error line when the definition could not be read.
    void writeHeaderDefine();

    void writeLine(const QString &line);
    void writeDateTime();
    //! Date and time, title, settings, header definition and card list, up to "Number of
    //! job cards: ".
    void writeHead(const Head &head);
    //! A blank line, the tool's closing line, date and time; a complete run moves the bar
    //! to its end.
    void writeClosing(const QString &closingLine, bool complete);

    //! Runs cards 0 to \a count - 1 in turn while \a stop is down, until one ends with Stop.
    //! Whether every card ran. Without the definition no card runs: each is skipped.
    bool runCards(int count, const std::atomic<bool> &stop,
                  const std::function<CardEnd(int card)> &runCard);
    //! Starts card \a index (0-based) of \a count: its pending pairs begin with
    //! "-----Job no." "i / n", and the bar moves to the card.
    void beginCard(int index, int count);
    //! beginCard, the card's empty line, and the pending pair of its input: \a label and
    //! \a path.
    void startCard(int index, int count, const QString &label, const QString &path);
    void addPair(const QString &name, const QString &value);
    //! Name, value, name, value, ...
    void addPairs(const QStringList &pairs);
    //! Writes the pending pairs as one aligned block and empties them.
    void writePairs();
    //! The error line and "The present job will be skipped!"; the pending pairs go with the
    //! card.
    void skipCard(const QString &error);
    //! Opens \a file read-only; on failure the card is skipped with "Error: fail to open the
    //! file: %1".
    bool openInput(QFile &file);
    //! The card's SEG-Y input: opens \a file (on failure the card is skipped and null
    //! comes back), reads its layout with the project's definition, and writes the pending
    //! pairs with its summary.
    std::unique_ptr<OryxSegy> openSegy(QFile &file);

    //! The end of a card that wrote \a files: after a stop they are discarded and the
    //! card ends the loop with the abort lines; else they are committed (commitAll) and the
    //! card writes the line that names its output, or is skipped with the failure.
    CardEnd endOutputs(const std::atomic<bool> &stop, const QList<QSaveFile *> &files,
                       const OutputEnd &lines);

    //! "__%1%", and the bar to that share of the current card.
    void writePercent(int percent);
    //! The bar at \a percent of the current card.
    void setCardProgress(int percent);

private:
    OryxHeaderDef m_hdrDef;
    //! Why the definition could not be read; empty when it was.
    QString m_defineError;
    QStringList m_pairs;
    int m_card = 0;
    int m_cards = 0;
};

#endif
