#ifndef SEISIMPORTYDFWRITER_H
#define SEISIMPORTYDFWRITER_H

#include "SeisImportCard.h"
#include "SeisImportSteps.h"

#include <QCoreApplication>
#include <QStringList>

#include <atomic>

class OryxSegy;
class QFile;
class QFileDevice;
class SeisImportReport;
struct SeisImportSettings;

//! What a card hands the YDF writer besides its tables and records: the output, its
//! sampling and the picking model of the time gate.
struct SeisImportYdfOutput
{
    QString path;
    int intervalUs = 0;
    //! The output interval in ms, a whole multiple of the input interval.
    int outDt = 0;
    //! 3 for 16-bit samples, 8 for 8-bit ones.
    int ydCode = 8;
    int minOff = 0;
    int maxOff = 0;
    int expMinOff = 0;
    int expMaxOff = 0;
    float stdExp = 0;
    float offMulti = 0;
    float timeMulti = 0;
    //! The largest gate end over all records, in ms.
    int maxEnd = 0;
    bool scramble = false;
    //! The SEG-Y files of the job's other cards, which the output must not replace either.
    QStringList otherInputs;
    //! The YDF files of the job's earlier cards, by the names those cards resolved.
    QStringList earlierOutputs;

    //! Input samples an output sample.
    int ratio() const { return intervalUs > 0 ? outDt * 1000 / intervalUs : 0; }
};

//! The YDF writer: the header, the source and receiver tables (optionally scrambled), the
//! trace table and the sample blocks, into a file that appears under its name only when it
//! is whole.
class SeisImportYdfWriter
{
    Q_DECLARE_TR_FUNCTIONS(SeisImportYdfWriter)

public:
    //! A shift in metres and an angle in degrees applied to every coordinate of a file.
    struct Scramble
    {
        double dx = 0;
        double dy = 0;
        double degrees = 0;
    };

    enum class DataEnd {
        Written,
        Stopped,
        //! The input could not be mapped, or holds fewer traces or samples than the records
        //! name: the samples cannot be written.
        ReadFailed,
        WriteFailed
    };

    struct Result
    {
        enum End {
            Written,
            //! The card gave up; its lines are written.
            Skipped,
            //! The stop flag was raised: the abort lines are written.
            Stopped
        } end = Skipped;
        qint64 size = 0;
    };

    //! The 64-byte header of a file over \a card's tables and records.
    static ydfHdr header(const SeisImportCard &card, const SeisImportYdfOutput &output);

    //! Draws a shift and an angle from the system's random source, never from a seeded
    //! generator: dx 10,000 to 99,999 m, dy 100,000 to 999,999 m, 1 to 359 degrees.
    static Scramble drawScramble();
    //! Shifts every coordinate, then turns it about the first receiver's original position.
    static void scramble(QVector<sgeo> &sources, QVector<rgeo> &receivers,
                         const Scramble &change);

    //! Both tables at byte 64, scrambled first (in place) when asked; false on a failed write.
    static bool writeYdfGeometry(QFileDevice &out, QVector<sgeo> &sources,
                                 QVector<rgeo> &receivers, bool scramble);
    //! The trace table at its place after the receiver table; false on a failed write.
    static bool writeTraceTable(QFileDevice &out, const ydfHdr &header,
                                const QVector<trHdryd> &records);

    //! Turns the record windows from ms into output samples, moves each live start past its
    //! quiet lead-in and appends the sample blocks, one write a shot, reporting its progress.
    static DataEnd writeYdfTraceData(QFile &input, const OryxSegy &segy, QFileDevice &out,
                                     const QVector<shotRun> &runs, QVector<trHdryd> &records,
                                     const QVector<sgeo> &sources, int intervalUs, int outDt,
                                     int ratio, int ydCode, SeisImportReport &report,
                                     const std::atomic<bool> &stop);

    //! The whole file, in the write order of the format. Nothing appears under the output's
    //! name unless it is whole: a stop, a map that fails or a write that fails leaves an
    //! older file of that name as it was.
    static Result writeYdfFile(QFile &input, const OryxSegy &segy, SeisImportCard &card,
                               const SeisImportYdfOutput &output, SeisImportReport &report,
                               const std::atomic<bool> &stop);

    //! The card's output: \a settings' name of it with the card's interval tag, its sampling,
    //! offsets and the model of its time gate.
    static SeisImportYdfOutput outputOf(const SeisImportSettings &settings,
                                        const SeisImportCard &card);
    //! The card's YDF file, then an empty line and its summary block. Done when it is
    //! written; Skipped or Stopped (after their lines) when it is not.
    static SeisImportSteps::StepEnd writeCard(const SeisImportSettings &settings, QFile &input,
                                              const OryxSegy &segy, SeisImportCard &card,
                                              SeisImportReport &report,
                                              const std::atomic<bool> &stop);

    //! "1.18 MB (1,234,567 bytes) ", in the default locale's digit grouping.
    static QString sizeText(qint64 bytes);

    //! The summary block's name/value pairs.
    static QStringList summaryPairs(const QString &path, qint64 size, int outDt,
                                    const QString &precision, int shots, int traces,
                                    int abandoned, int minOff, int maxOff);
};

#endif
