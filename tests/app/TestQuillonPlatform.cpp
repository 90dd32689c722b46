#include "QuillonPlatform.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>

#include <sys/resource.h>

#include "KvTestRegistry.h"

class TestQuillonPlatform : public QObject
{
    Q_OBJECT

private slots:
    void writeBeyondTheFileSizeLimitFails();
};

void TestQuillonPlatform::writeBeyondTheFileSizeLimitFails()
{
    const auto previous = std::signal(SIGXFSZ, SIG_DFL);
    QuillonPlatform::ignoreFileSizeSignal();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("big.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    // Without the signal ignored the process would end here, killed by SIGXFSZ.
    const QByteArray bytes(8192, 'z');
    const qint64 first = file.write(bytes);
    const qint64 second = file.write(bytes);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    QCOMPARE(first, qint64(4096));
    QCOMPARE(second, qint64(-1));
    file.close();
    QCOMPARE(file.size(), qint64(4096));
}

KV_TEST_MAIN(TestQuillonPlatform)
#include "TestQuillonPlatform.moc"
