#include "QuillonPlatform.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include "KvFileSizeLimit.h"
#include "KvTestRegistry.h"

class TestQuillonPlatform : public QObject
{
    Q_OBJECT

private slots:
    void writeBeyondTheFileSizeLimitFails();
};

void TestQuillonPlatform::writeBeyondTheFileSizeLimitFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("big.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    qint64 first = 0;
    qint64 second = 0;
    {
        const KvFileSizeLimit limit(4096);
        QVERIFY(limit.isSet());
        // The limit ignores the signal itself: back to the default, which ends the process,
        // so that only the program's own call keeps it alive.
        std::signal(SIGXFSZ, SIG_DFL);
        QuillonPlatform::ignoreFileSizeSignal();
        const QByteArray bytes(8192, 'z');
        first = file.write(bytes);
        second = file.write(bytes);
    }
    QCOMPARE(first, qint64(4096));
    QCOMPARE(second, qint64(-1));
    file.close();
    QCOMPARE(file.size(), qint64(4096));
}

KV_TEST_MAIN(TestQuillonPlatform)
#include "TestQuillonPlatform.moc"
