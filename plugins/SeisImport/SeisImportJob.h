#ifndef SEISIMPORTJOB_H
#define SEISIMPORTJOB_H

#include "SeisImportSettings.h"
#include "ToolSegyJob.h"

#include <atomic>

class OryxSegy;
class QFile;
struct SeisImportCard;

//! The conversion of SEG-Y files, one card an input: the reader and its summary, then the
//! card's steps in order (SeisImportSequence): the sampling, the SEG-Y index, the FFID runs and
//! the geometry file, each built when it is missing and kept beside the input for later jobs,
//! the header checks and the trace selection.
class SeisImportJob : public ToolSegyJob
{
    Q_OBJECT

public:
    explicit SeisImportJob(const SeisImportSettings &settings, QObject *parent = nullptr);
    ~SeisImportJob() override;

    QString logName() const override;

    //! The output path of the card on \a segyName, with the interval tag of its outDt.
    QString composeYdfName(const QString &segyName, const QString &intervalTag) const;
    static QString cleanCustomString(const QString &text);

    //! The settings pairs of the report head.
    QStringList settingsPairs() const;

protected:
    bool doWork(const std::atomic<bool> &stop) override;

private:
    class Report;

    Head head() const;
    //! Card \a number, whose output must not take any of \a outputs, the names the cards
    //! before it resolved; appends its own.
    CardEnd runCard(int number, QStringList &outputs, const std::atomic<bool> &stop);
    //! The YDF name of \a card: with its own interval tag once its sampling is known.
    QString outputName(const SeisImportCard &card) const;
    CardEnd convert(int number, SeisImportCard &card, const std::atomic<bool> &stop);

    SeisImportSettings m_settings;
};

#endif
