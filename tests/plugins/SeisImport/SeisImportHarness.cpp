/*
 * Connects one card's steps to a test. open() opens the input file, builds the SEG-Y reader on it
 * with the given header definition, and then builds a sequence over the settings, input, reader,
 * card, this report and the stop flag. runTo() forwards to that sequence.
 */
#include "SeisImportHarness.h"

#include "OryxSegy.h"

const QString SeisImportHarness::Skipped = QStringLiteral("<skipped>");

SeisImportHarness::SeisImportHarness(const QString &segyName,
                                     const SeisImportSettings &settings,
                                     const OryxHeaderDef &headerDef)
    : m_settings(settings)
    , m_headerDef(headerDef)
    , m_input(segyName)
{
    m_card.segyName = segyName;
}

SeisImportHarness::~SeisImportHarness()
{
    // The sequence holds the reader and the input.
    m_sequence.reset();
    // The sequence goes first and the reader after it, both before the QFile member they were
    // built on is destroyed.
    m_segy.reset();
}

bool SeisImportHarness::open()
{
    if (!m_input.open(QIODevice::ReadOnly))
        return false;
    m_segy = std::make_unique<OryxSegy>(&m_input);
    m_segy->copyHdrDef(m_headerDef);
    m_sequence = std::make_unique<SeisImportSequence>(m_settings, m_input, *m_segy, m_card,
                                                      *this, stop);
    return true;
}

SeisImportSequence::StepEnd SeisImportHarness::runTo(int step)
{
    // Before a successful open() there is no sequence, so each call reports Skipped without
    // writing a line.
    return m_sequence ? m_sequence->runTo(step) : SeisImportSequence::StepEnd::Skipped;
}
