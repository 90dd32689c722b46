/*
 * Tests KvBaseUtil::generateSegyIndex, which writes an index file for a SEG-Y file. Before each
 * test, init starts the library and makes a temporary folder, recorders for message boxes and
 * progress dialogs, and a regular SEG-Y file line7.sgy whose index path is line7.sgy.index.
 * cleanup takes these down in reverse order. The tests cover the progress dialog shown while
 * writing, the overwrite question for an existing index, silent refusal of a missing SEG-Y file,
 * removal of the index on cancel, the warning texts on failure and on an unreadable trace header
 * definition, and the translated question.
 */
#include "KvBaseUtil.h"
#include "KvMessageBoxRecorder.h"
#include "KvProgressWatcher.h"
#include "KvSegyFile.h"
#include "KvTestDatabase.h"
#include "KvTraceHeaderDefineNode.h"
#include "KvTranslator.h"
#include "KvUnreadTable.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "KvTestRegistry.h"

class TestKvBaseUtilIndex : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writesTheIndexUnderAProgressDialog();
    void existingIndexIsOverwrittenOnlyOnYes_data();
    void existingIndexIsOverwrittenOnlyOnYes();
    void withoutTheLibraryNoIndexIsOverwritten();
    void missingSegyIsRefusedSilently();
    void cancelRemovesTheIndex_data();
    void cancelRemovesTheIndex();
    void failureIsShownAndLeavesNoIndex_data();
    void failureIsShownAndLeavesNoIndex();
    void questionIsTranslated();
    void unreadDefinitionBuildsNothing_data();
    void unreadDefinitionBuildsNothing();

private:
    QString write(const QByteArray &bytes, const QString &name);
    static QByteArray read(const QString &path);

    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<KvMessageBoxRecorder> m_boxes;
    QScopedPointer<KvProgressWatcher> m_progress;
    QString m_segy;
    QString m_index;
};

// Runs before each test, so every test starts from a new folder, empty recorders and a fresh
// line7.sgy.
void TestKvBaseUtilIndex::init()
{
    KvBaseUtil::init();
    m_dir.reset(new QTemporaryDir);
    m_boxes.reset(new KvMessageBoxRecorder);
    m_progress.reset(new KvProgressWatcher);
    m_segy = write(KvSegyFile::regular(1, 300, 5).bytes(), QStringLiteral("line7.sgy"));
    m_index = m_segy + QStringLiteral(".index");
}

// The language goes back to English so that a test that switches to Chinese does not change the
// texts expected by the next one.
void TestKvBaseUtilIndex::cleanup()
{
    KvTestDatabase::endSession();
    m_progress.reset();
    m_boxes.reset();
    m_dir.reset();
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    KvBaseUtil::finish();
}

// Returns the path written, or an empty string when the file could not be written whole.
QString TestKvBaseUtilIndex::write(const QByteArray &bytes, const QString &name)
{
    const QString path = m_dir->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// Empty when the file cannot be opened, so a missing file reads the same as an empty one.
QByteArray TestKvBaseUtilIndex::read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestKvBaseUtilIndex::writesTheIndexUnderAProgressDialog()
{
    // A real parent widget, so the dialog's parent can be compared against it.
    QWidget parent;
    QVERIFY(KvBaseUtil::generateSegyIndex(m_segy, m_index, &parent));
    // The index written for line7.sgy is 300 * 16 = 4800 bytes long.
    QCOMPARE(QFileInfo(m_index).size(), 300 * 16);
    QVERIFY(m_boxes->requests().isEmpty());
    // No box was asked for because no index existed, and exactly one progress dialog was shown.
    QCOMPARE(m_progress->shown().size(), 1);
    const KvProgressWatcher::Shown &shown = m_progress->shown().first();
    QCOMPARE(shown.title, QStringLiteral("Index creating..."));
    QCOMPARE(shown.label, QStringLiteral("Create line7.sgy.index"));
    QCOMPARE(shown.cancelText, QStringLiteral("Cancel"));
    QCOMPARE(shown.minimumSize, QSize(300, 80));
    QVERIFY(shown.modal);
    QCOMPARE(shown.parent, &parent);
    // The last value the dialog received is 100.
    QCOMPARE(shown.values.last(), 100);
}

void TestKvBaseUtilIndex::existingIndexIsOverwrittenOnlyOnYes_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("No") << int(QMessageBox::No) << false;
}

void TestKvBaseUtilIndex::existingIndexIsOverwrittenOnlyOnYes()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    // A 5-byte index already in place forces the question. Its size afterwards tells whether it
    // was overwritten: 4800 bytes after Yes, still 5 after No.
    write("older", QStringLiteral("line7.sgy.index"));
    m_boxes->setAnswer(QMessageBox::StandardButton(answer));
    QWidget parent;
    QCOMPARE(KvBaseUtil::generateSegyIndex(m_segy, m_index, &parent), written);
    QCOMPARE(m_boxes->requests().size(), 1);
    const KvMessageBox::Request box = m_boxes->last();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Warning!"));
    QCOMPARE(box.text,
             QStringLiteral("File %1 already exists. Do you want to overwrite it?").arg(m_index));
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    // Yes is the default button of the question.
    QCOMPARE(box.defaultButton, QMessageBox::Yes);
    QCOMPARE(box.parent, &parent);
    QCOMPARE(QFileInfo(m_index).size(), written ? 300 * 16 : 5);
    // No progress dialog appears when the user declines.
    QCOMPARE(m_progress->shown().size(), written ? 1 : 0);
}

void TestKvBaseUtilIndex::withoutTheLibraryNoIndexIsOverwritten()
{
    // After finish, the existing index is refused without any question, although the recorder
    // would answer Yes.
    KvBaseUtil::finish();
    write("older", QStringLiteral("line7.sgy.index"));
    m_boxes->setAnswer(QMessageBox::Yes);
    QVERIFY(!KvBaseUtil::generateSegyIndex(m_segy, m_index, nullptr));
    QVERIFY(m_boxes->requests().isEmpty());
    QCOMPARE(read(m_index), QByteArray("older"));
    // A new index needs no question.
    QVERIFY(KvBaseUtil::generateSegyIndex(m_segy, m_segy + QStringLiteral(".new"), nullptr));
}

void TestKvBaseUtilIndex::missingSegyIsRefusedSilently()
{
    const QString missing = m_dir->filePath(QStringLiteral("none.sgy"));
    // A missing SEG-Y file gives false with no box and no dialog, and no index file is created.
    QVERIFY(!KvBaseUtil::generateSegyIndex(missing, missing + QStringLiteral(".index"), nullptr));
    QVERIFY(m_boxes->requests().isEmpty());
    QVERIFY(m_progress->shown().isEmpty());
    QVERIFY(!QFile::exists(missing + QStringLiteral(".index")));
}

void TestKvBaseUtilIndex::cancelRemovesTheIndex_data()
{
    QTest::addColumn<bool>("older");
    QTest::newRow("new index") << false;
    QTest::newRow("overwritten index") << true;
}

void TestKvBaseUtilIndex::cancelRemovesTheIndex()
{
    QFETCH(bool, older);
    // In the overwritten row the old index is removed as well; it is not restored.
    if (older)
        write("older", QStringLiteral("line7.sgy.index"));
    m_boxes->setAnswer(QMessageBox::Yes);
    // The watcher cancels the progress dialog as soon as the dialog gets its first value.
    m_progress->cancelOnFirstValue(true);
    QVERIFY(!KvBaseUtil::generateSegyIndex(m_segy, m_index, nullptr));
    QVERIFY(!QFile::exists(m_index));
    // One dialog was shown and cancelled. The box counted next is the overwrite question of the
    // older row.
    QCOMPARE(m_progress->shown().size(), 1);
    // Cancelling is no failure to report.
    QCOMPARE(m_boxes->requests().size(), older ? 1 : 0);
}

void TestKvBaseUtilIndex::failureIsShownAndLeavesNoIndex_data()
{
    QTest::addColumn<QByteArray>("segy");
    QTest::addColumn<bool>("indexIsSegy");
    QTest::addColumn<QString>("text");
    // Three traces of a regular file. The first row cuts them to 3599 bytes, which the function
    // rejects as holding no whole trace.
    const QByteArray good = KvSegyFile::regular(1, 3, 10).bytes();
    QTest::newRow("truncated SEG-Y") << good.left(3599) << false
                                     << QStringLiteral("%1 holds no whole SEG-Y trace.");
    // In this row the SEG-Y path is also the index path. After the Yes, creating the index fails,
    // and the message names the index.
    QTest::newRow("index named as the SEG-Y file")
        << good << true << QStringLiteral("Error: fail to create the index file: %1");
}

void TestKvBaseUtilIndex::failureIsShownAndLeavesNoIndex()
{
    QFETCH(QByteArray, segy);
    QFETCH(bool, indexIsSegy);
    QFETCH(QString, text);
    const QString path = write(segy, QStringLiteral("bad.sgy"));
    const QString index = indexIsSegy ? path : path + QStringLiteral(".index");
    // The question comes first when the "index" is the SEG-Y file itself.
    m_boxes->setAnswer(QMessageBox::Yes);
    QVERIFY(!KvBaseUtil::generateSegyIndex(path, index, nullptr));
    const KvMessageBox::Request box = m_boxes->last();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("Warning"));
    // In the second row index and path are the same file, so either one fills the text.
    QCOMPARE(box.text, text.arg(indexIsSegy ? index : path));
    // The SEG-Y file is unchanged in both rows, even when it was offered as the index to
    // overwrite.
    QCOMPARE(read(path), segy);
    if (!indexIsSegy)
        QVERIFY(!QFile::exists(index));
}

void TestKvBaseUtilIndex::questionIsTranslated()
{
    // Translations are loaded from the translations folder under the path in the KV_BIN_DIR
    // environment variable.
    KvTranslator::instance().setTranslationFolder(qEnvironmentVariable("KV_BIN_DIR")
                                                  + QStringLiteral("/translations"));
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    write("older", QStringLiteral("line7.sgy.index"));
    // The answer No keeps the old index; only the texts of the box matter here.
    m_boxes->setAnswer(QMessageBox::No);
    QVERIFY(!KvBaseUtil::generateSegyIndex(m_segy, m_index, nullptr));
    // The title and the question are expected in their Chinese translation, with the index path
    // filled in.
    QCOMPARE(m_boxes->last().title, QStringLiteral("警告！"));
    QCOMPARE(m_boxes->last().text, QStringLiteral("文件 %1 已存在。是否覆盖？").arg(m_index));
}

void TestKvBaseUtilIndex::unreadDefinitionBuildsNothing_data()
{
    QTest::addColumn<bool>("older"); // an index file there before
    QTest::addColumn<bool>("held");  // held by another process, else a table gone
    QTest::newRow("no index yet") << false << false;
    QTest::newRow("an older index") << true << false;
    QTest::newRow("an older index, database held") << true << true;
}

// The project puts the FFID at byte 17: without its definition, no index and one message,
// before the overwrite question; once it can be read, the index of the project's words.
void TestKvBaseUtilIndex::unreadDefinitionBuildsNothing()
{
    QFETCH(bool, older);
    QFETCH(bool, held);
    // The session of this test database stays open until endSession; openSession returning -1
    // fails the test.
    const KvTestDatabase database;
    QVERIFY(database.openSession(QStringLiteral("Line 7")) != -1);
    KvTraceHeaderDefine project;
    project.pos[KvTraceHeaderDefine::Ffid] = 17;
    // setDefine stores the project's definition in the database, which generateSegyIndex reads
    // before it writes anything.
    QVERIFY(KvTraceHeaderDefineNode().setDefine(project));
    // A SEG-Y file whose FFIDs sit at byte 17; the runs checked at the end expect 40 shots
    // numbered from 1001.
    const QString segy = write(KvSegyFile::ffidAtByte17(40, 3).bytes(), QStringLiteral("a.sgy"));
    const QString index = segy + QStringLiteral(".index");
    if (older)
        write("older", QStringLiteral("a.sgy.index"));
    m_boxes->setAnswer(QMessageBox::Yes);
    {
        // The traceheaders table is unreadable only inside this block. Leaving the block ends that
        // before the second generateSegyIndex call.
        const KvUnreadTable unread(database, QStringLiteral("traceheaders"), held);
        QVERIFY2(unread.unusable().isEmpty(), qPrintable(unread.unusable()));
        QVERIFY(!KvBaseUtil::generateSegyIndex(segy, index, nullptr));
    }
    // One warning and nothing else: the overwrite question is not asked while the definition
    // cannot be read, even when an older index exists.
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().icon, QMessageBox::Warning);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Warning"));
    QCOMPARE(m_boxes->last().text,
             QStringLiteral("Error: fail to read the trace header definition from the database: ")
                 + database.path());
    // No progress dialog appears, and an older index keeps its bytes.
    QVERIFY(m_progress->shown().isEmpty());
    QCOMPARE(QFile::exists(index), older);
    if (older)
        QCOMPARE(read(index), QByteArray("older"));

    // With the table readable again, the same call succeeds; in the older rows the recorder's Yes
    // answers the overwrite question.
    QVERIFY(KvBaseUtil::generateSegyIndex(segy, index, nullptr));
    QVector<qint32> runs;
    for (int shot = 0; shot < 40; ++shot)
        runs << 1001 + shot;
    // indexRuns reads the FFID runs back from the index. There is one run for each of the 40
    // shots, 1001 to 1040, so the FFIDs came from byte 17 as the project defines.
    QCOMPARE(KvSegyFile::indexRuns(read(index)), runs);
    KvTestDatabase::endSession();
}

KV_TEST_MAIN(TestKvBaseUtilIndex)
#include "TestKvBaseUtilIndex.moc"
