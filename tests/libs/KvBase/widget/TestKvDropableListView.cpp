/*
 * Checks KvDropableListView, a list view that takes dropped local files into a string list model
 * it owns. The dropUrls and dragFeedbackMismatch helpers from WidgetFixtures simulate the drag and
 * the drop. The temporary directory holds files whose names differ only in case, a text file, and
 * a folder with a data suffix, so the tests can show which drops are taken.
 */
#include "KvDropableListView.h"
#include "KvFileItemDelegate.h"

#include "WidgetFixtures.h"

#include <QSignalSpy>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvDropableListView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void ownsItsModelAndDelegate();
    void dragFeedback();
    void eachFileIsAddedOnce();
    void filterTakesSuffixesInAnyCase_data();
    void filterTakesSuffixesInAnyCase();
    void everyDropResetsTheModel();

private:
    QUrl url(const QString &name) const { return QUrl::fromLocalFile(m_dir.filePath(name)); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

void TestKvDropableListView::initTestCase()
{
    // The files are created empty, because only their existence and names matter.
    for (const char *name : {"a.sgy", "A.sgy", "B.SEGY", "b.txt"}) {
        QFile out(path(QString::fromLatin1(name)));
        QVERIFY(out.open(QIODevice::WriteOnly));
    }
    // A folder whose name ends in .sgy must be refused although its suffix matches.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.sgy")));
}

void TestKvDropableListView::ownsItsModelAndDelegate()
{
    KvDropableListView view;
    QVERIFY(view.stringListModel());
    QCOMPARE(view.model(), view.stringListModel());
    QVERIFY(qobject_cast<KvFileItemDelegate *>(view.itemDelegate()));
    QVERIFY(view.acceptDrops());
    QVERIFY(view.filter().isEmpty());
    QVERIFY(qobject_cast<KvDropableListView *>(static_cast<QObject *>(&view)));
}

void TestKvDropableListView::dragFeedback()
{
    KvDropableListView view;
    const QString differs = dragFeedbackMismatch(&view, view.viewport(), url("a.sgy"));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void TestKvDropableListView::eachFileIsAddedOnce()
{
    KvDropableListView view;
    view.stringListModel()->setStringList({path("B.SEGY")});
    // a.sgy dropped twice, and B.SEGY already listed, each appear once, in the order they first
    // arrived.
    dropUrls(&view, view.viewport(), {url("a.sgy"), url("a.sgy"), url("B.SEGY")});
    dropUrls(&view, view.viewport(), {url("A.sgy"), url("a.sgy")});
    // Names are compared exactly: two names that differ in case are two files.
    QCOMPARE(view.stringListModel()->stringList(),
             QStringList({path("B.SEGY"), path("a.sgy"), path("A.sgy")}));
}

void TestKvDropableListView::filterTakesSuffixesInAnyCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("upper-case suffix") << "B.SEGY" << true;
    QTest::newRow("listed suffix") << "a.sgy" << true;
    QTest::newRow("other suffix") << "b.txt" << false;
    QTest::newRow("folder") << "folder.sgy" << false;
    QTest::newRow("missing file") << "missing.sgy" << false;
}

void TestKvDropableListView::filterTakesSuffixesInAnyCase()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    KvDropableListView view;
    // Suffixes are given without dots; matching ignores case, and folders and missing files are
    // refused.
    view.setFilter({"sgy", "segy"});
    QCOMPARE(view.filter(), QStringList({"sgy", "segy"}));
    dropUrls(&view, view.viewport(), {url(name)});
    QCOMPARE(view.stringListModel()->stringList(), taken ? QStringList{path(name)} : QStringList());
}

void TestKvDropableListView::everyDropResetsTheModel()
{
    KvDropableListView view;
    QSignalSpy reset(view.stringListModel(), &QAbstractItemModel::modelReset);
    dropUrls(&view, view.viewport(), {url("b.txt")});
    // Only local files count: the web URL adds nothing, yet every drop carrying URLs resets the
    // model, while an empty drop does not.
    dropUrls(&view, view.viewport(), {QUrl(QStringLiteral("https://example.org/a.sgy"))});
    QCOMPARE(reset.count(), 2);
    QCOMPARE(view.stringListModel()->stringList(), QStringList{path("b.txt")});
    dropUrls(&view, view.viewport(), {});
    QCOMPARE(reset.count(), 2);
}

KV_TEST_MAIN(TestKvDropableListView)
#include "TestKvDropableListView.moc"
