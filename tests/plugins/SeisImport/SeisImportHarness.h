#ifndef SEISIMPORTHARNESS_H
#define SEISIMPORTHARNESS_H

#include "OryxHeaderDef.h"
#include "SeisImportCard.h"
#include "SeisImportReport.h"
#include "SeisImportSequence.h"
#include "SeisImportSettings.h"

#include <QFile>
#include <QStringList>

#include <atomic>
#include <memory>

class OryxSegy;

//! One conversion card on a SEG-Y file in a test, without the job or a project: the input
//! opened, the card's steps run up to a chosen one (and on from there), their lines recorded,
//! a skip recorded as the error line and Skipped.
class SeisImportHarness : public SeisImportReport
{
public:
    static const QString Skipped;

    explicit SeisImportHarness(const QString &segyName,
                               const SeisImportSettings &settings = SeisImportSettings(),
                               const OryxHeaderDef &headerDef = OryxHeaderDef());
    ~SeisImportHarness() override;

    //! Opens the input and its reader; false when the file cannot be opened.
    bool open();
    //! Runs the steps after the last one run, up to \a step.
    SeisImportSequence::StepEnd runTo(int step = SeisImportSequence::LastStep);

    SeisImportCard &card() { return m_card; }
    OryxSegy &segy() { return *m_segy; }
    QFile &input() { return m_input; }
    SeisImportSettings &settings() { return m_settings; }
    const QStringList &lines() const { return m_lines; }
    void clearLines() { m_lines.clear(); }

    void writeLine(const QString &line) override { m_lines << line; }
    void skipCard(const QString &error) override { m_lines << error << Skipped; }

    //! Raised by a test to stop the steps.
    std::atomic<bool> stop{false};

private:
    SeisImportSettings m_settings;
    OryxHeaderDef m_headerDef;
    SeisImportCard m_card;
    QFile m_input;
    std::unique_ptr<OryxSegy> m_segy;
    std::unique_ptr<SeisImportSequence> m_sequence;
    QStringList m_lines;
};

#endif
