#include "KvProgramRun.h"

#include <QDir>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

#include "KvTestRegistry.h"

// The program and the per-user file-lock table: it takes the user's table at start and
// empties it at its end, and a second instance, which ends at once, leaves it alone.
class TestQuillonLockTable : public QObject
{
    Q_OBJECT

private slots:
    void programEmptiesTheTableAtItsEnd();
};

namespace {

constexpr int SegmentBytes = 1048576;

// "1=/a": an entry of process 1, which lives, as the table stores it.
const QByteArray HandTable = QByteArray::fromHex("0000000c" "00000008" "0031003d002f0061");

QByteArray bytesOf(QSharedMemory &memory)
{
    return QByteArray(static_cast<const char *>(memory.constData()), memory.size());
}

} // namespace

void TestQuillonLockTable::programEmptiesTheTableAtItsEnd()
{
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));

    // The table of the user "home" (the last part of the home folder), made first here with a
    // lock that another program of the user holds. ftok's keys are not unique, and a killed
    // program leaves its segment behind: a runtime folder whose key is taken is passed over.
    QSharedMemory table;
    QString runtime;
    for (int attempt = 0; attempt < 20 && !table.isAttached(); ++attempt) {
        runtime = root.filePath(QStringLiteral("runtime-%1").arg(attempt));
        QVERIFY(QDir().mkpath(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ExeOwner));
        table.setNativeKey(runtime + QStringLiteral("/Quillon_home_SharedMemory"));
        if (!table.create(SegmentBytes))
            QVERIFY2(table.error() == QSharedMemory::AlreadyExists,
                     qPrintable(table.errorString()));
    }
    QVERIFY2(table.isAttached(), qPrintable(table.errorString()));
    std::memcpy(table.data(), HandTable.constData(), size_t(HandTable.size()));

    const QString program = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/quillon");
    auto first = std::make_unique<KvProgramRun>(program, home, runtime);
    QVERIFY2(first->waitForKey(QStringLiteral("desktop")), qPrintable(first->errorOutput()));

    auto second = std::make_unique<KvProgramRun>(program, home, runtime);
    QVERIFY(second->waitForEnd());
    QCOMPARE(second->exitCode(), 255);
    QCOMPARE(bytesOf(table).left(HandTable.size()), HandTable);

    first->send(QStringLiteral("close"));
    QVERIFY(first->waitForEnd());
    QCOMPARE(first->exitCode(), 0);
    QCOMPARE(bytesOf(table), QByteArray(SegmentBytes, '\0'));
}

KV_TEST_MAIN(TestQuillonLockTable)
#include "TestQuillonLockTable.moc"
