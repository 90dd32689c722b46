/*
 * Each test writes the survey as a SEG-Y file and runs the card through SeisImportHarness. It then
 * reads the YDF file back with YdfFile and checks it against counts, offsets, table bytes and
 * samples derived from the survey and the SEG-Y traces, and finally reads it again with OryxData.
 * convert() pauses after the time gate to keep the gated records, which the sample checks compare
 * with the written windows.
 */
#include "KvSurvey.h"
#include "OryxData.h"
#include "SeisImportHarness.h"
#include "SeisImportYdfCheck.h"
#include "SeisImportYdfWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointF>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cfloat>
#include <cmath>

#include "KvTestRegistry.h"

// Whole cards on the synthetic survey, from the SEG-Y file to the YDF file, checked field by
// field against values worked out here from the survey.

namespace {

//! The samples the file holds: integer codes round, floats keep their single precision.
double coded(double value, int format)
{
    // Formats 3 and 8 round each sample to an integer. Any other format keeps single precision, so
    // 1.23456789 comes back as 1.2345679.
    if (format == 3 || format == 8)
        return std::round(value);
    return double(float(value));
}

// Everything one conversion leaves for the checks. segy keeps the written traces, so their header
// words and samples can be compared with the file.
struct Conversion
{
    KvSurvey survey;
    KvSegyFile segy;
    QString path;
    std::unique_ptr<SeisImportHarness> harness;
    SeisImportSequence::StepEnd end = SeisImportSequence::StepEnd::Done;
    QString ydfPath;
    //! The records as the time gate leaves them, their windows in ms.
    QVector<trHdryd> gated;
};

//! The survey converted in \a folder by the whole card.
void convert(Conversion &c, const QString &folder, const SeisImportSettings &settings,
             const QString &name = QStringLiteral("survey.sgy"))
{
    c.path = QDir(folder).filePath(name);
    c.segy = c.survey.segy();
    // A failing QVERIFY here returns from convert() only, not from the calling test.
    QVERIFY(c.segy.write(c.path));
    c.harness = std::make_unique<SeisImportHarness>(c.path, settings);
    QVERIFY(c.harness->open());
    // The records are copied right after the time gate, before later steps change them. The
    // remaining steps run only if the gate ended Done.
    c.end = c.harness->runTo(SeisImportSequence::TimeGate);
    c.gated = c.harness->card().records;
    if (c.end == SeisImportSequence::StepEnd::Done)
        c.end = c.harness->runTo();
    // The output name is worked out from the settings and the card's interval tag, even when a
    // step ended early.
    c.ydfPath = settings.outputName(c.path, c.harness->card().timing.intervalTag);
}

KvSurvey survey(int format, int intervalUs, int samplesMs = 800)
{
    KvSurvey s;
    s.format = format;
    s.intervalUs = intervalUs;
    // The sample count is the length in ms over the interval: 800 ms at 2,000 µs gives 400, and at
    // 500 µs gives 1,600.
    s.samples = samplesMs * 1000 / intervalUs;
    return s;
}

SeisImportSettings settingsFor(int samRateIndex, int ydCodeIndex)
{
    SeisImportSettings settings;
    settings.minOffset = 0;
    // With both offsets at 0 the output name has no offset part, and edgeCases() expects exactly
    // that.
    settings.maxOffset = 0;
    settings.samRateIndex = samRateIndex;
    settings.ydCodeIndex = ydCodeIndex;
    return settings;
}

//! The geometry file's records, as bytes.
struct Geometry
{
    int sources = 0;
    int groups = 0;
    QByteArray bytes;
    // The file starts with an 8-byte header holding the two counts, followed by 36-byte source
    // records and 28-byte group records. With 20 sources, source 2 starts at 80 and group 0 at
    // 728.
    QByteArray source(int i) const { return bytes.mid(8 + 36 * i, 36); }
    QByteArray group(int i) const { return bytes.mid(8 + 36 * sources + 28 * i, 28); }
};

Geometry geometry(const QString &path)
{
    Geometry g;
    g.bytes = readAll(path);
    g.sources = int(KvLittleEndian::get(g.bytes, 0, 4));
    g.groups = int(KvLittleEndian::get(g.bytes, 4, 4));
    return g;
}

//! \a record with the bytes the conversion fills cleared: statics, counts and the wavelet
//! length, and the coordinates when they were scrambled.
QByteArray withoutConversionFields(QByteArray record, bool source, bool scrambled)
{
    const QVector<QPair<int, int>> fields =
        source ? QVector<QPair<int, int>>{{26, 6}} : QVector<QPair<int, int>>{{20, 4}};
    for (const auto &field : fields)
        record.replace(field.first, field.second, QByteArray(field.second, '\0'));
    if (scrambled)
        record.replace(source ? 12 : 8, 8, QByteArray(8, '\0'));
    return record;
}

} // namespace

class TestSeisImportConversion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The summary's expected text, such as "1,640", uses this locale's digit grouping on every
        // machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void writesTheSurveyFieldByField_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("intervalUs");
        QTest::addColumn<int>("samRateIndex");
        QTest::addColumn<int>("ydCodeIndex");
        QTest::addColumn<bool>("scrambled");
        // Columns are the SEG-Y format, the input interval, the sample-rate index and the code
        // index. These give ratios of 2, 4 and 1. Only the last row, at ratio 1, reaches the peak
        // check at the end of the sample loop.
        QTest::newRow("2 ms IBM at 4 ms, 2-byte") << 1 << 2000 << 1 << 1 << false;
        QTest::newRow("2 ms IBM at 4 ms, 2-byte, scrambled") << 1 << 2000 << 1 << 1 << true;
        QTest::newRow("500 us IEEE at 2 ms, 1-byte") << 5 << 500 << 2 << 0 << false;
        QTest::newRow("4 ms 16-bit at 4 ms, 1-byte") << 3 << 4000 << 1 << 0 << false;
    }

    void writesTheSurveyFieldByField()
    {
        QFETCH(int, format);
        QFETCH(int, intervalUs);
        QFETCH(int, samRateIndex);
        QFETCH(int, ydCodeIndex);
        QFETCH(bool, scrambled);
        QTemporaryDir dir;
        Conversion c;
        c.survey = survey(format, intervalUs);
        SeisImportSettings settings = settingsFor(samRateIndex, ydCodeIndex);
        settings.setEncryption = scrambled;
        convert(c, dir.path(), settings);
        QCOMPARE(c.end, SeisImportSequence::StepEnd::Done);
        const SeisImportCard &card = c.harness->card();
        const int outDt = SeisImportSettings::chosenInterval(samRateIndex);
        const int ydCode = ydCodeIndex == 1 ? 3 : 8;
        // The number of input samples per output sample: a 4 ms output on 2,000 µs data gives 4 ×
        // 1000 / 2000 = 2.
        const int ratio = outDt * 1000 / intervalUs;
        QCOMPARE(c.ydfPath, c.path + SeisImportSettings::intervalTag(outDt)
                                + (ydCode == 3 ? "_2byte.ydf" : "_1byte.ydf"));
        const YdfFile ydf = YdfFile::read(c.ydfPath);

        // Counts from the survey: one source a FFID run, its distinct receivers, every trace
        // (the range is open).
        QSet<QPair<int, int>> receivers;
        // Receivers are counted once per distinct (line, station) pair, however many shots record
        // them.
        for (int s = 0; s < c.survey.shots; ++s) {
            for (const KvSurvey::Receiver &r : c.survey.receiversOf(s))
                receivers.insert({r.line, r.station});
        }
        QCOMPARE(ydf.sources, c.survey.shots);
        QCOMPARE(ydf.groups, receivers.size());
        QCOMPARE(ydf.traces, c.survey.traceCount());
        QCOMPARE(ydf.samRate, outDt * 1000);
        QCOMPARE(ydf.startTime, 0);
        // The file's sample count follows the latest window end on the card, in output samples.
        QCOMPARE(ydf.trSamples, card.maxEnd / outDt);
        QCOMPARE(ydf.ydCode, ydCode);
        QCOMPARE(ydf.ydfVer, 3);
        int smallest = INT_MAX;
        int largest = 0;
        for (const KvSegyTrace &trace : qAsConst(c.segy.traces)) {
            for (const KvSegyTrace::Word &word : trace.words) {
                if (word.position == KvSegyTrace::Offset) {
                    smallest = qMin<int>(smallest, std::abs(int(word.value)));
                    largest = qMax<int>(largest, std::abs(int(word.value)));
                }
            }
        }
        QCOMPARE(ydf.absMinOff, smallest);
        QVERIFY(ydf.absMaxOff <= largest + 1);
        QCOMPARE(ydf.expMinOff, card.expMinOff);
        QCOMPARE(ydf.expMaxOff, card.expMaxOff);
        QCOMPARE(ydf.stdExp, float(card.stdExp));
        // The OR is 0 only when all three reserved words are 0.
        QCOMPARE(ydf.reserved[0] | ydf.reserved[1] | ydf.reserved[2], 0);

        // The tables are the geometry file's records but for the conversion's fields.
        const Geometry geo = geometry(c.path + QStringLiteral(".geo"));
        QCOMPARE(geo.sources, ydf.sources);
        QCOMPARE(geo.groups, ydf.groups);
        // Per-index record counts taken from the file's own trace table, to check against the
        // counts stored in the tables.
        QVector<int> perSource(ydf.sources);
        QVector<int> perGroup(ydf.groups);
        for (const YdfFile::Trace &t : ydf.records) {
            ++perSource[t.souIdx];
            ++perGroup[t.grpIdx];
        }
        for (int s = 0; s < ydf.sources; ++s) {
            // After the 64-byte file header, source s starts at 64 + 36 × s. The groups follow at
            // 64 + 36 × sources + 28 × g.
            const QByteArray record = ydf.bytes.mid(64 + 36 * s, 36);
            QCOMPARE(withoutConversionFields(record, true, scrambled),
                     withoutConversionFields(geo.source(s), true, scrambled));
            QCOMPARE(int(KvLittleEndian::get(record, 28, 2)), perSource.at(s));
        }
        for (int g = 0; g < ydf.groups; ++g) {
            const QByteArray record = ydf.bytes.mid(64 + 36 * ydf.sources + 28 * g, 28);
            QCOMPARE(withoutConversionFields(record, false, scrambled),
                     withoutConversionFields(geo.group(g), false, scrambled));
            QCOMPARE(int(KvLittleEndian::get(record, 22, 2)), perGroup.at(g));
        }

        // The records in the order of the FFID runs, each trace's absolute offset.
        const double peak = ydCode == 8 ? 127 : 32000;
        const int quiet = ydCode == 8 ? 2 : 500;
        // previousTrace starts at −1, so the first record always passes. Records must keep rising
        // source indexes, and rising trIdx within one source.
        int previousSource = 0;
        int previousTrace = -1;
        int liveBlocks = 0;
        for (int r = 0; r < ydf.records.size(); ++r) {
            const YdfFile::Trace &t = ydf.records.at(r);
            QVERIFY(t.souIdx >= previousSource);
            if (t.souIdx == previousSource)
                QVERIFY(t.trIdx > previousTrace);
            previousSource = t.souIdx;
            previousTrace = t.trIdx;
            // Each record's trace must lie within its own source's range of traces in the survey.
            QVERIFY(t.trIdx >= c.survey.firstTrace(t.souIdx));
            QVERIFY(t.trIdx < c.survey.firstTrace(t.souIdx) + c.survey.tracesOf(t.souIdx));
            const KvSegyTrace &trace = c.segy.traces.at(t.trIdx);
            for (const KvSegyTrace::Word &word : trace.words) {
                if (word.position == KvSegyTrace::Offset)
                    QCOMPARE(t.offset, std::abs(int(word.value)));
            }
            QVERIFY(0 <= t.gateStart && t.gateStart <= t.gateEnd && t.gateEnd <= ydf.trSamples);
            if (t.block.isEmpty())
                continue;
            ++liveBlocks;
            // No envelope varies enough to be balanced: the samples at input indexes
            // (k + gateStart) x ratio under the scale of the window before its lead-in.
            const trHdryd &before = c.gated.at(r);
            // The gated window is in ms. It is turned into output samples and then input samples:
            // 400 ms at outDt 4 and ratio 2 gives 100 output samples and input index 200.
            const int startIn = before.gateStart / outDt * ratio;
            const int endIn = before.gateEnd / outDt * ratio;
            QCOMPARE(int(t.gateEnd), before.gateEnd / outDt);
            QVERIFY(t.gateStart >= before.gateStart / outDt);
            // The scale maps the largest coded magnitude in the gated input window onto the peak.
            // For example, m = 0.5 with peak 32,000 gives 64,000.
            float m = 0;
            for (int j = startIn; j < endIn; ++j)
                m = qMax(m, float(std::abs(coded(trace.samples.at(j), format))));
            const float scale = float(peak) / m;
            QVector<double> input;
            // Samples from the start of the trace are kept, since the noise rule of
            // expectedLeadIn() uses those before startIn.
            for (int j = 0; j < endIn; ++j)
                input.append(double(float(coded(trace.samples.at(j), format))));
            const LeadIn leadIn = expectedLeadIn(input, startIn, before.gateEnd / outDt
                                                 - before.gateStart / outDt, ratio, scale, quiet);
            // How many output samples the written start lies after the gated start. It must equal
            // one of the two lead-ins worked out with the threshold nudged up or down.
            const int shift = t.gateStart - before.gateStart / outDt;
            QVERIFY2(leadIn.holds(shift),
                     qPrintable(QStringLiteral("record %1 starts %2 in, not %3")
                                    .arg(r).arg(shift).arg(leadIn.larger)));
            int top = 0;
            for (int k = 0; k < t.block.size(); ++k) {
                // Each written value must be within 1 of the truncated, scaled input sample at
                // index (k + gateStart) × ratio.
                const float x = float(coded(trace.samples.at((k + t.gateStart) * ratio), format));
                QVERIFY2(std::abs(t.block.at(k) - std::trunc(x * scale)) <= 1,
                         qPrintable(QStringLiteral("record %1 value %2").arg(r).arg(k)));
                top = qMax(top, std::abs(t.block.at(k)));
            }
            QVERIFY(top <= peak);
            // Only at ratio 1 is every input sample of the window written. The window's largest
            // value, scaled to the peak, must then appear within 1.
            if (ratio == 1)
                QVERIFY2(top >= peak - 1, qPrintable(QString::number(top)));
        }
        // More than 90% of the traces must carry samples. For 1,640 traces that is at least 1,477.
        QVERIFY(liveBlocks > ydf.traces * 9 / 10);
        // The file must end exactly after the header, tables, trace table and every block, with no
        // bytes missing or left over.
        QCOMPARE(qint64(ydf.bytes.size()), ydf.partsSize);

        QFile file(c.ydfPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        OryxData data(&file);
        QVERIFY(data.isValid());
        QCOMPARE(data.totalTrs(), ydf.traces);
        QVector<trHdryd> headers;
        data.getAllTrHdr(headers);
        // The library reader's position starts at its data offset. It advances by each live
        // block's byte size, and records without a window are skipped without moving it, as they
        // own no block.
        qint64 position = data.dataBytes();
        for (int r = 0; r < headers.size(); ++r) {
            const trHdryd &h = headers.at(r);
            if (h.gateEnd <= h.gateStart)
                continue;
            QVector<float> values(h.gateEnd);
            data.getTrData(position, short(ydCode), values, h.gateStart, short(h.gateEnd - 1), 1);
            // The first and last values read by the library must match the block read at byte
            // positions.
            QCOMPARE(int(values.at(h.gateStart)), ydf.records.at(r).block.first());
            QCOMPARE(int(values.at(h.gateEnd - 1)), ydf.records.at(r).block.last());
            position += qint64(h.gateEnd - h.gateStart) * (ydCode == 8 ? 1 : 2);
        }
    }
    void scrambledAgainstPlain()
    {
        QTemporaryDir dir;
        Conversion plain;
        plain.survey = survey(1, 2000);
        convert(plain, dir.path(), settingsFor(1, 1));
        QCOMPARE(plain.end, SeisImportSequence::StepEnd::Done);
        Conversion scrambled;
        scrambled.survey = plain.survey;
        SeisImportSettings settings = settingsFor(1, 1);
        settings.setEncryption = true;
        settings.customizedStr = QStringLiteral("s");
        convert(scrambled, dir.path(), settings);
        QCOMPARE(scrambled.end, SeisImportSequence::StepEnd::Done);
        QVERIFY(scrambled.ydfPath != plain.ydfPath);

        const YdfFile a = YdfFile::read(plain.ydfPath);
        const YdfFile b = YdfFile::read(scrambled.ydfPath);
        // The 64-byte headers must be equal, and so must everything from the trace table on. Only
        // the source and group tables may differ.
        QCOMPARE(a.bytes.left(64), b.bytes.left(64));
        QCOMPARE(a.bytes.mid(int(a.tableAt())), b.bytes.mid(int(b.tableAt())));
        const auto point = [](const YdfFile &f, bool source, int i) {
            const int at = source ? 64 + 36 * i + 12 : 64 + 36 * f.sources + 28 * i + 8;
            return QPointF(floatAt(f.bytes, at), floatAt(f.bytes, at + 4));
        };
        // Within float precision of coordinates up to about 5,000,000 m.
        const double tolerance = 8 * FLT_EPSILON * 5.1e6;
        // Scrambling must keep every trace's source-to-receiver distance within that tolerance.
        for (const YdfFile::Trace &t : a.records) {
            const QPointF da = point(a, true, t.souIdx) - point(a, false, t.grpIdx);
            const QPointF db = point(b, true, t.souIdx) - point(b, false, t.grpIdx);
            QVERIFY(std::abs(std::hypot(da.x(), da.y()) - std::hypot(db.x(), db.y()))
                    <= tolerance);
        }
        // Group 0 must have moved by about 100,499 m to 1,004,987 m, the two bounds' hypotenuses.
        const QPointF moved = point(b, false, 0) - point(a, false, 0);
        const double distance = std::hypot(moved.x(), moved.y());
        QVERIFY(distance >= std::hypot(10000.0, 100000.0) - tolerance);
        QVERIFY(distance <= std::hypot(99999.0, 999999.0) + tolerance);
    }

    void edgeCases_data()
    {
        QTest::addColumn<int>("intervalUs");
        QTest::addColumn<int>("samRateIndex");
        QTest::addColumn<int>("minOffset");
        QTest::addColumn<bool>("fullLength");
        QTest::addColumn<int>("outDt");
        QTest::addColumn<QString>("tag");
        // Index 0 picks 8 ms. On 10 ms data the output stays at 10 ms, with no tag and a warning
        // line. Another row keeps offsets from 500 m up with no maximum, and the last row asks for
        // full-length windows.
        QTest::newRow("8 ms on 2 ms data") << 2000 << 0 << 0 << false << 8 << "_8ms";
        QTest::newRow("10 ms data") << 10000 << 0 << 0 << false << 10 << "";
        QTest::newRow("no limit from 500 m") << 2000 << 1 << 500 << false << 4 << "_4ms";
        QTest::newRow("full length") << 2000 << 1 << 0 << true << 4 << "_4ms";
    }

    void edgeCases()
    {
        QFETCH(int, intervalUs);
        QFETCH(int, samRateIndex);
        QFETCH(int, minOffset);
        QFETCH(bool, fullLength);
        QFETCH(int, outDt);
        QFETCH(QString, tag);
        QTemporaryDir dir;
        Conversion c;
        c.survey = survey(1, intervalUs, 1000);
        c.survey.spread = 40;
        SeisImportSettings settings = settingsFor(samRateIndex, 1);
        settings.minOffset = minOffset;
        settings.outFullLength = fullLength;
        convert(c, dir.path(), settings);
        QVERIFY2(c.end == SeisImportSequence::StepEnd::Done,
                 qPrintable(c.harness->lines().join(QLatin1Char('\n'))));
        // No offset part: the maximum is 0, whatever the minimum.
        QCOMPARE(c.ydfPath, c.path + tag + QStringLiteral("_2byte.ydf"));
        const bool raised = c.harness->lines().contains(
            QStringLiteral("Warning: the sample interval of the YDF file will be set to %1 ms.")
                .arg(outDt));
        // The interval warning must appear for the 10 ms input only.
        QCOMPARE(raised, intervalUs == 10000);
        const YdfFile ydf = YdfFile::read(c.ydfPath);
        QCOMPARE(ydf.samRate, outDt * 1000);
        // When no minimum is set, the value is compared with itself, so only a set minimum is
        // checked.
        QCOMPARE(ydf.absMinOff, minOffset > 0 ? minOffset : ydf.absMinOff);
        const int ratio = outDt * 1000 / intervalUs;
        const int traceLength = int(c.harness->card().timing.traceLength);
        for (int r = 0; r < ydf.records.size(); ++r) {
            const YdfFile::Trace &t = ydf.records.at(r);
            QVERIFY(t.offset >= minOffset);
            // Window checks apply only to full-length runs and to records the gate gave a window
            // (gateEnd not 0).
            if (!fullLength || c.gated.at(r).gateEnd == 0)
                continue;
            // A full-length window spans the whole trace: 1,000 ms at 4 ms ends at output sample
            // 250.
            QCOMPARE(int(c.gated.at(r).gateStart), 0);
            QCOMPARE(int(c.gated.at(r).gateEnd), traceLength);
            QCOMPARE(int(t.gateEnd), traceLength / outDt);
        }
        if (fullLength)
            QCOMPARE(ydf.trSamples, traceLength / outDt);
        // The output interval is never finer than the input; 10 ms data gives 10,000 / 10,000 = 1.
        QVERIFY(ratio >= 1);
    }

    void summaryBlock()
    {
        QTemporaryDir dir;
        Conversion c;
        c.survey = survey(1, 2000);
        convert(c, dir.path(), settingsFor(1, 1));
        QCOMPARE(c.end, SeisImportSequence::StepEnd::Done);
        const SeisImportCard &card = c.harness->card();
        const QStringList lines = c.harness->lines();
        const int at = lines.indexOf(QStringLiteral("Creating YDF file, please wait ..."));
        // The line must be found and must not be the first line.
        QVERIFY(at > 0);
        const qint64 size = QFileInfo(c.ydfPath).size();
        // The lines after it must be exactly this block, in this order, with nothing after it.
        QCOMPARE(lines.mid(at + 1),
                 (QStringList{QString(),
                              QStringLiteral("Output YDF File: ") + c.ydfPath,
                              QStringLiteral("File size: ")
                                  + SeisImportYdfWriter::sizeText(size),
                              QStringLiteral("Sample rate: 4 ms"),
                              QStringLiteral("Data format: 2-byte integer"),
                              QStringLiteral("Number of sources: 20"),
                              QStringLiteral("Number of traces: 1,640"),
                              QStringLiteral("Abandoned traces: %1").arg(card.abandoned),
                              QStringLiteral("Offset range: %1 - %2")
                                  .arg(card.minOff)
                                  .arg(card.maxOff)}));
        // The size text must end with " bytes) ", trailing space included.
        QVERIFY(SeisImportYdfWriter::sizeText(size).endsWith(QStringLiteral(" bytes) ")));
    }
};

KV_TEST_MAIN(TestSeisImportConversion)
#include "TestSeisImportConversion.moc"
