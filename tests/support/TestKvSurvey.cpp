#include "KvShotGather.h"
#include "KvSurvey.h"
#include "KvTestRegistry.h"

#include <QTest>
#include <QtEndian>

#include <cmath>
#include <cstring>

// The survey that the conversion's tests stand on: its layout, its edits and its bytes, read
// back by hand at the SEG-Y positions.

namespace {

qint32 word32(const QByteArray &bytes, qint64 at)
{
    return qFromBigEndian<qint32>(bytes.constData() + at);
}

float ieee(const QByteArray &bytes, qint64 at)
{
    const quint32 bits = qFromBigEndian<quint32>(bytes.constData() + at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

class TestKvSurvey : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void headerBytes();
    void firstArrival();
    void edits();
    void index();
};

void TestKvSurvey::layout()
{
    KvSurvey survey;
    // 41 stations a line on two lines, the split spread whole.
    QCOMPARE(survey.tracesOf(0), 82);
    QCOMPARE(survey.traceCount(), 20 * 82);
    QCOMPARE(survey.trace(1, 1), 82);
    QCOMPARE(survey.receiversOf(0).first().station, 5);
    QCOMPARE(survey.receiversOf(0).at(41).line, 2);
    // At the end of the lines the spread is cut.
    survey.firstShotStation = 3;
    QCOMPARE(survey.tracesOf(0), 2 * 23);
    const QByteArray bytes = KvSurvey().segy().bytes();
    QCOMPARE(bytes.size(), 3600 + 20 * 82 * (240 + 4 * 800));
    QVERIFY(bytes.size() < 6 * 1024 * 1024);
}

void TestKvSurvey::headerBytes()
{
    KvSurvey survey;
    const QByteArray bytes = survey.segy().bytes();
    const int traceBytes = 240 + 4 * 800;
    // Shot 1 (station 27) channel 3: line 1, station 9, 18 stations behind the shot.
    const qint64 at = 3600 + qint64(82 + 2) * traceBytes;
    QCOMPARE(word32(bytes, at + 8), 2);            // FFID
    QCOMPARE(word32(bytes, at + 12), 3);           // channel
    QCOMPARE(word32(bytes, at + 36), -450);        // offset
    QCOMPARE(word32(bytes, at + 72), 500000 + 26 * 25); // source x
    QCOMPARE(word32(bytes, at + 76), 4000000);     // source y
    QCOMPARE(word32(bytes, at + 80), 500000 + 8 * 25);  // group x
    QCOMPARE(word32(bytes, at + 180), 11);         // source line
    QCOMPARE(word32(bytes, at + 184), 27);         // source station
    QCOMPARE(word32(bytes, at + 188), 1);          // group line
    QCOMPARE(word32(bytes, at + 192), 9);          // group station
    QCOMPARE(word32(bytes, at + 48), 5);           // depth
    // Line 2 at the shot's station: 200 m across.
    const qint64 across = 3600 + qint64(82 + 41 + 20) * traceBytes;
    QCOMPARE(word32(bytes, across + 36), 200);
    QCOMPARE(word32(bytes, across + 84), 4000200);
    QCOMPARE(qFromBigEndian<qint16>(bytes.constData() + 3600 + 116), qint16(1000));
}

void TestKvSurvey::firstArrival()
{
    KvSurvey survey;
    survey.noise = 0;
    const QByteArray bytes = survey.segy().bytes();
    // Channel 1 of shot 0: 500 m, arrival 20 + 250 ms, its peak of 1.0 at sample 270.
    const qint64 at = 3600 + 240;
    QCOMPARE(ieee(bytes, at + 4 * 270), 1.0f);
    QVERIFY(std::fabs(ieee(bytes, at + 4 * 100)) < 1e-6f);
    // A shot's own frequency: 10 ms after the peak a 5 Hz Ricker is still near its top, where
    // the 25 Hz one has turned below 0.
    KvSurvey slow = survey;
    slow.frequency = [](int shot) { return shot == 0 ? 5.0 : 25.0; };
    const QByteArray low = slow.segy().bytes();
    QCOMPARE(ieee(low, at + 4 * 280), float(KvShotGather::ricker(5, 10)));
    QVERIFY(ieee(low, at + 4 * 280) > 0.9f);
    QVERIFY(ieee(bytes, at + 4 * 280) < 0.0f);
    // With noise, the samples before the arrival are small but not 0.
    const QByteArray noisy = KvSurvey().segy().bytes();
    QVERIFY(ieee(noisy, at + 4 * 100) != 0.0f);
    QVERIFY(std::fabs(ieee(noisy, at + 4 * 100)) <= 0.05f);
    // A weak arrival 100 ms ahead: a 40th of the first one's peak at its own peak, and the
    // first arrival as it was.
    KvSurvey early = survey;
    early.earlyLaw = [](double offset) { return 20.0 + offset / 2.0 - 100.0; };
    QCOMPARE(early.earlyArrival(500), 170.0);
    QCOMPARE(survey.earlyArrival(500), -1.0);
    const QByteArray ahead = early.segy().bytes();
    QCOMPARE(ieee(ahead, at + 4 * 170), float(0.025 + KvShotGather::ricker(25, -100)));
    QCOMPARE(ieee(ahead, at + 4 * 270), float(1.0 + 0.025 * KvShotGather::ricker(25, 100)));
    QVERIFY(std::fabs(ieee(ahead, at + 4 * 30)) < 1e-6f);
    // A law of its own and an integer code.
    survey.law = [](double offset) { return 100.0 + offset / 5.0; };
    survey.format = 8;
    survey.intervalUs = 4000;
    survey.samples = 100;
    const QByteArray coded = survey.segy().bytes();
    // 500 m: 200 ms, sample 50, scaled to 100.
    QCOMPARE(int(qint8(coded.at(3600 + 240 + 50))), 100);
}

void TestKvSurvey::edits()
{
    KvSurvey survey;
    survey.shots = 4;
    survey.repeatShot(2, 0).repeatReceiver(1, 5, 4).limitTraces(3, 30).zeroTrace(1).mute(2, 300);
    survey.setWord(3, 37, 4, 2000000000);
    QCOMPARE(survey.ffid(2), 1);
    QCOMPARE(survey.shotStation(2), 25);
    QCOMPARE(survey.receiversOf(1).at(4).station, survey.receiversOf(1).at(3).station);
    QCOMPARE(survey.tracesOf(3), 30);
    QCOMPARE(survey.traceCount(), 3 * 82 + 30);
    const QByteArray bytes = survey.segy().bytes();
    const int traceBytes = 240 + 4 * 800;
    QCOMPARE(word32(bytes, 3600 + 3 * traceBytes + 36), 2000000000);
    QCOMPARE(bytes.mid(3600 + traceBytes + 240, 4 * 800), QByteArray(4 * 800, '\0'));
    QCOMPARE(bytes.mid(3600 + 2 * traceBytes + 240, 4 * 300), QByteArray(4 * 300, '\0'));
    QVERIFY(ieee(bytes, 3600 + 2 * traceBytes + 240 + 4 * 300) != 0.0f);
    QCOMPARE(word32(bytes, 3600 + qint64(2 * 82) * traceBytes + 8), 1);
    survey.coordinates = false;
    const QByteArray bare = survey.segy().bytes();
    QCOMPARE(word32(bare, 3600 + 72), 0);
    QCOMPARE(word32(bare, 3600 + 84), 0);
    QCOMPARE(word32(bare, 3600 + 36), -500);
}

void TestKvSurvey::index()
{
    KvSurvey survey;
    survey.shots = 2;
    survey.setWord(1, 37, 4, -7);
    const QByteArray index = survey.index();
    QCOMPARE(index.size(), 16 * 164);
    QCOMPARE(index.mid(16, 16).toHex(),
             QByteArray("01000000" "02000000" "f9ffffff" "02000000"));
    QCOMPARE(index.mid(16 * 82, 16).toHex(),
             QByteArray("02000000" "01000000" "0cfeffff" "53000000"));
}

KV_TEST_MAIN(TestKvSurvey)
#include "TestKvSurvey.moc"
