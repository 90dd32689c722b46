#ifndef TOOLOUTPUTCHECK_H
#define TOOLOUTPUTCHECK_H

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class OryxSegy;
class QSaveFile;

//! What the tool jobs check before and after they write: that no output takes the place of
//! an input, its index or geometry file, or what an earlier card wrote (the one check of every
//! tool job), that an input's samples can be copied, and that the outputs (written through
//! QSaveFile, so that they appear only complete) reached the disk. Each check gives the card's
//! error line, or an empty text when the card may go on.
class ToolOutputCheck
{
    Q_DECLARE_TR_FUNCTIONS(ToolOutputCheck)

public:
    //! The path with its folder resolved through links; for a file that does not exist yet
    //! its folder's canonical path and its name, so that names still to be written compare
    //! (for a link to such a name, the name it points at).
    static QString canonicalPath(const QString &path);

    //! "Error: the output file is an input file: %1" when \a output is, by canonical path,
    //! one of \a taken (the inputs, their indexes and the outputs written before).
    static QString inputClash(const QString &output, const QStringList &taken);
    //! The inputClash line of the first of \a outputs that clashes; empty when none does.
    static QString inputClash(const QStringList &outputs, const QStringList &taken);

    //! Each of \a paths with each of \a suffixes appended in turn ("" stands for the path
    //! itself); empty paths, which name no file, are left out.
    static QStringList withSuffixes(const QStringList &paths, const QStringList &suffixes);
    //! What no output of card \a card (0-based) may take: every one of \a inputs with
    //! \a inputSuffixes, and the \a outputs of the cards before it with \a outputSuffixes.
    static QStringList takenBefore(int card, const QStringList &inputs,
                                   const QStringList &inputSuffixes, const QStringList &outputs,
                                   const QStringList &outputSuffixes);
    //! The check of card \a card, which writes entry \a card of \a outputs and beside it the
    //! same \a suffixes as every input has (such as the index): inputClash of the output
    //! withSuffixes against takenBefore.
    static QString cardClash(int card, const QStringList &inputs, const QStringList &outputs,
                             const QStringList &suffixes);

    //! Bytes one sample takes in a copy of raw samples: 4 for codes 1, 2, 4 and 5, 2 for
    //! 3, 1 for 8; 0 for every other code, which such a copy does not size.
    static int copiedSampleBytes(int formatCode);

    //! Why the samples of \a segy cannot be copied: "Error: the sample format code %1 is
    //! not supported!" for a code without a byte count; "Error: the file holds no trace
    //! that can be read: %1" without a whole trace, or, when \a needsInterval, with a
    //! sample interval of 0 or below. Empty when they can.
    static QString unreadable(const OryxSegy &segy, bool needsInterval);

    //! "Error: fail to read the file: %1", for an input that cannot be mapped or read.
    static QString readFailure(const QString &path);
    //! "Error: fail to write the file: %1".
    static QString writeFailure(const QString &path);

    //! Flushes every file, then commits them in order, so that a full disk is found before
    //! any of them replaces an older file. The error line of the first file that failed, or
    //! empty; the files not committed are discarded.
    static QString commitAll(const QList<QSaveFile *> &files);
};

#endif
