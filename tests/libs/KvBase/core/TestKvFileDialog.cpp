/*
 * Tests that KvFileDialog's four static dialogs go through the handler that a KvFileDialogRecorder
 * installs while it exists. The recorder keeps a Request for each call, with its kind, caption,
 * directory, filter and parent. It answers either from a queue, one list per call in order, or
 * with a fixed answer from setAnswer that serves every call. With no answer, each call returns
 * empty, as on Cancel, but is still recorded. Recorders nest: the newest handles calls until it is
 * destroyed, then the enclosing one takes over.
 */
#include "KvFileDialog.h"
#include "KvFileDialogRecorder.h"

#include <QTest>
#include <QWidget>

#include "KvTestRegistry.h"

class TestKvFileDialog : public QObject
{
    Q_OBJECT

private slots:
    void everyKindReachesTheHandler();
    void singleNameDialogsTakeTheFirstName();
    void cancelGivesNothing();
    void recordersNestAndUnwind();
};

void TestKvFileDialog::everyKindReachesTheHandler()
{
    QWidget parent;
    KvFileDialogRecorder recorder;
    // The queued lists are used one per call, in the order of the four calls below.
    recorder.queueAnswers({{"/d/a.sgy"}, {"/d/a.sgy", "/d/b.sgy"}, {"/d/out.txt"}, {"/d"}});

    QCOMPARE(KvFileDialog::getOpenFileName(&parent, "Open", "/d", "SEGY files (*.sgy)"),
             QStringLiteral("/d/a.sgy"));
    QCOMPARE(KvFileDialog::getOpenFileNames(&parent, "Add", "/e", "All (*)"),
             QStringList({"/d/a.sgy", "/d/b.sgy"}));
    QCOMPARE(KvFileDialog::getSaveFileName(nullptr, "Save", "/f", "Text Files (*.txt)"),
             QStringLiteral("/d/out.txt"));
    // The answer "/d" comes from the queue, while the request keeps the directory "/g" that was
    // passed in.
    QCOMPARE(KvFileDialog::getExistingDirectory(&parent, "Folder", "/g"), QStringLiteral("/d"));

    const QList<KvFileDialog::Request> &asked = recorder.requests();
    QCOMPARE(asked.size(), 4);
    QCOMPARE(asked.at(0).kind, KvFileDialog::OpenFile);
    QCOMPARE(asked.at(0).caption, QStringLiteral("Open"));
    QCOMPARE(asked.at(0).directory, QStringLiteral("/d"));
    QCOMPARE(asked.at(0).filter, QStringLiteral("SEGY files (*.sgy)"));
    QCOMPARE(asked.at(0).parent, &parent);
    QCOMPARE(asked.at(1).kind, KvFileDialog::OpenFiles);
    QCOMPARE(asked.at(1).filter, QStringLiteral("All (*)"));
    QCOMPARE(asked.at(2).kind, KvFileDialog::SaveFile);
    // The parent is recorded as it was passed, including null.
    QCOMPARE(asked.at(2).parent, static_cast<QWidget *>(nullptr));
    QCOMPARE(asked.at(3).kind, KvFileDialog::ExistingDirectory);
    QCOMPARE(asked.at(3).directory, QStringLiteral("/g"));
    // getExistingDirectory takes no filter, so its request's filter is empty.
    QVERIFY(asked.at(3).filter.isEmpty());
}

// Single-name dialogs return only the first name of a multi-name answer. The same setAnswer answer
// serves both calls, so it is not used up.
void TestKvFileDialog::singleNameDialogsTakeTheFirstName()
{
    KvFileDialogRecorder recorder;
    recorder.setAnswer({"/d/first.fb", "/d/second.fb"});
    QCOMPARE(KvFileDialog::getOpenFileName(nullptr, "Open"), QStringLiteral("/d/first.fb"));
    QCOMPARE(KvFileDialog::getSaveFileName(nullptr, "Save"), QStringLiteral("/d/first.fb"));
}

// Each of these unanswered calls is still recorded, which makes four requests before the
// empty-name answer adds the fifth.
void TestKvFileDialog::cancelGivesNothing()
{
    KvFileDialogRecorder recorder;
    QVERIFY(KvFileDialog::getOpenFileName(nullptr, "Open").isEmpty());
    QVERIFY(KvFileDialog::getOpenFileNames(nullptr, "Add").isEmpty());
    QVERIFY(KvFileDialog::getSaveFileName(nullptr, "Save").isEmpty());
    QVERIFY(KvFileDialog::getExistingDirectory(nullptr, "Folder").isEmpty());
    // A handler that answers with an empty name means Cancel as well.
    recorder.setAnswer({QString()});
    QVERIFY(KvFileDialog::getOpenFileNames(nullptr, "Add").isEmpty());
    QCOMPARE(recorder.requests().size(), 5);
}

// Inside the block only the inner recorder sees the call. Once it is destroyed, the next call
// reaches the outer one, which records just that single request.
void TestKvFileDialog::recordersNestAndUnwind()
{
    KvFileDialogRecorder outer;
    outer.setAnswer({"/outer"});
    {
        KvFileDialogRecorder inner;
        inner.setAnswer({"/inner"});
        QCOMPARE(KvFileDialog::getOpenFileName(nullptr, "Open"), QStringLiteral("/inner"));
        QCOMPARE(inner.requests().size(), 1);
    }
    QCOMPARE(KvFileDialog::getOpenFileName(nullptr, "Open"), QStringLiteral("/outer"));
    QCOMPARE(outer.requests().size(), 1);
}

KV_TEST_MAIN(TestKvFileDialog)
#include "TestKvFileDialog.moc"
