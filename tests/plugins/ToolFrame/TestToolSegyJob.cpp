#include "KvJobRun.h"
#include "KvQuillonTestSupport.h"
#include "KvSegyFile.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "KvTestToolJob.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The SEG-Y index step of the job frame: its wait messages, a stop while the index is built,
// and the percentage lines of the library's one-value reports.

namespace {

// A file of one-sample traces made long by a hole: only its first trace is written.
bool writeSparseSegy(const QString &path, qint64 traces)
{
    const KvSegyFile segy = KvSegyFile::regular(5, 1, 1);
    if (!segy.write(path))
        return false;
    QFile file(path);
    return file.resize(3600 + qint64(segy.traceBytes()) * traces);
}

} // namespace

class TestToolSegyJob : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void waitMessageByTraceCount_data();
    void waitMessageByTraceCount();
    void stopWhileTheIndexIsBuilt_data();
    void stopWhileTheIndexIsBuilt();
    void oneValueReportsArePercentLines();

private:
    std::unique_ptr<KvTestDatabase> m_database;
};

void TestToolSegyJob::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
}

void TestToolSegyJob::cleanupTestCase()
{
    m_database.reset();
}

void TestToolSegyJob::waitMessageByTraceCount_data()
{
    QTest::addColumn<qint64>("traces");
    QTest::addColumn<QString>("message");
    const QString wait = QStringLiteral("Create segy index file, please wait ...");
    const QString minutes =
        QStringLiteral("Create segy index file, this may take several minutes ......");
    const QString long_ =
        QStringLiteral("Create segy index file, this may take more than 10 minutes ......");
    QTest::newRow("48") << qint64(48) << wait;
    QTest::newRow("5,000,000") << qint64(5000000) << wait;
    QTest::newRow("5,000,001") << qint64(5000001) << minutes;
    QTest::newRow("30,000,000") << qint64(30000000) << minutes;
    QTest::newRow("30,000,001") << qint64(30000001) << long_;
}

void TestToolSegyJob::waitMessageByTraceCount()
{
    QFETCH(qint64, traces);
    QFETCH(QString, message);
    QCOMPARE(ToolSegyJob::indexWaitMessage(traces), message);
}

void TestToolSegyJob::stopWhileTheIndexIsBuilt_data()
{
    QTest::addColumn<qint64>("traces");
    QTest::addColumn<QString>("message");
    QTest::newRow("6,000,000 traces")
        << qint64(6000000)
        << QStringLiteral("Create segy index file, this may take several minutes ......");
    QTest::newRow("40,000,000 traces")
        << qint64(40000000)
        << QStringLiteral("Create segy index file, this may take more than 10 minutes ......");
}

void TestToolSegyJob::stopWhileTheIndexIsBuilt()
{
    QFETCH(qint64, traces);
    QFETCH(QString, message);
    KvTestProject project(*m_database, QStringLiteral("Sparse"));
    QVERIFY(project.isOpen());
    const QString big = project.filePath(QStringLiteral("big.sgy"));
    const QString next = project.filePath(QStringLiteral("next.sgy"));
    QVERIFY(writeSparseSegy(big, traces));
    QVERIFY(KvSegyFile::regular(5, 4, 10).write(next));
    auto *job = new KvTestToolJob({big, next});
    KvJobRun run(job, project.logFolder());
    run.stopAt(QStringLiteral("Create segy index file"));
    QVERIFY(run.run());

    QVERIFY(run.stopped());
    QCOMPARE(run.status(), KvAbstractJob::Aborted);
    const QStringList log = run.log();
    const int shown = log.indexOf(message);
    QVERIFY2(shown > 0, qPrintable(log.join('\n')));
    QCOMPARE(log.at(shown - 1), QString());
    // Straight to the closing lines: no error, no second card.
    QCOMPARE(log.mid(shown + 1), (QStringList{"", "The test jobs finished.", "<date time>"}));
    QVERIFY(log.filter(QStringLiteral("2 / 2")).isEmpty());
    QVERIFY(!QFile::exists(big + QStringLiteral(".index")));
    QVERIFY(!QFile::exists(next + QStringLiteral(".index")));
    QFile::remove(big);
}

void TestToolSegyJob::oneValueReportsArePercentLines()
{
    KvTestToolJob job({});
    QSignalSpy lines(&job, &KvAbstractJob::outputInfo);
    QVERIFY(QMetaObject::invokeMethod(&job, "progress", Q_ARG(int, 40)));
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.first().first().toString(), QStringLiteral("__40%"));
    // The two-value form of the index writer is not this job's.
    QCOMPARE(job.metaObject()->indexOfMethod("progress(uchar,uint)"), -1);
}

KV_TEST_MAIN(TestToolSegyJob)
#include "TestToolSegyJob.moc"
