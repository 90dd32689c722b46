#ifndef TOOLJOB_H
#define TOOLJOB_H

#include "KvContinuityJob.h"
#include "OryxHeaderDef.h"

#include <QStringList>

class QFile;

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
    //! every tool.
    static void loadTraceHeaderDefine(OryxHeaderDef &hdrDef);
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
        //! Each heading's own rule, such as " " followed by 29 "-".
        QString settingsRule;
        QString definitionRule;
        QString cardsRule;
        QStringList settingsPairs;
        //! All lines of the card list.
        QStringList cardLines;
        int cardCount = 0;
    };

protected:
    void handleResults(int failed) override;

    //! The task name \a textTemplate with the first of \a names as %1; none for no names.
    void nameTask(const QString &textTemplate, const QStringList &names);

    //! The definition that loadHeaderDefine read at the start of doWork.
    const OryxHeaderDef &hdrDef() const { return m_hdrDef; }
    void loadHeaderDefine() { loadTraceHeaderDefine(m_hdrDef); }

    void writeLine(const QString &line);
    void writeDateTime();
    //! Date and time, title, settings, header definition and card list, up to "Number of
    //! job cards: ".
    void writeHead(const Head &head);
    //! A blank line, the tool's closing line, date and time; a complete run moves the bar
    //! to its end.
    void writeClosing(const QString &closingLine, bool complete);

    //! Starts card \a index (0-based) of \a count: its pending pairs begin with
    //! "-----Job no." "i / n", and the bar moves to the card.
    void beginCard(int index, int count);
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

    //! "__%1%", and the bar to that share of the current card.
    void writePercent(int percent);
    //! The bar at \a percent of the current card.
    void setCardProgress(int percent);

private:
    OryxHeaderDef m_hdrDef;
    QStringList m_pairs;
    int m_card = 0;
    int m_cards = 0;
};

#endif
