/*
 * Tests the journal view against a temporary data folder. Before each test, init fills the
 * folder's log subfolder with files of chosen names, contents and modification times, then opens a
 * fresh view on the data folder. The tests reach the view's tree, file-name line and text browser
 * through their object names, click rows or send drag-and-drop events, and compare what those
 * widgets show. cleanup destroys the view before the temporary folder, so the folder is removed
 * only after nothing shows its files.
 */
#include "KvDropableTextEdit.h"
#include "KvFileLineEdit.h"
#include "KvJournalView.h"
#include "KvQuillonTestSupport.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "KvTestRegistry.h"

// The browser over a log folder that the test fills, with the files' modification times set
// by the test.

namespace {

// Base time of every log: each file's modification time is this plus some minutes, and stamp
// formats the same sum the way the Date column is expected to show it.
const QDateTime Day(QDate(2026, 3, 14), QTime(9, 0, 0));

// Writes the file and sets its modification time to the base time plus the given minutes. A short
// write or a failed time change returns false and fails the caller's QVERIFY. WriteOnly truncates,
// so writing an existing file replaces its content.
bool writeLog(const QDir &folder, const QString &name, const QByteArray &text, int minutes)
{
    QFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush()
           && file.setFileTime(Day.addSecs(60 * minutes), QFileDevice::FileModificationTime);
}

// For example, stamp(90) is the base time plus an hour and a half, in yyyy.MM.dd-hh:mm:ss form.
QString stamp(int minutes)
{
    return Day.addSecs(60 * minutes).toString(QStringLiteral("yyyy.MM.dd-hh:mm:ss"));
}

//! Every row of the tree, depth first: its texts joined by "|", children indented by two.
QStringList rows(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex(),
                 const QString &indent = QString())
{
    QStringList lines;
    // Columns are counted for each parent separately, so a child row may have more columns than
    // its group: a group line reads "FBtoText|", while a log line also carries a date and a path.
    for (int row = 0; row < model->rowCount(parent); ++row) {
        QStringList texts;
        for (int column = 0; column < model->columnCount(parent); ++column)
            texts << model->index(row, column, parent).data().toString();
        lines << indent + texts.join(QLatin1Char('|'));
        // Recursion follows column 0 only, so each row's children come right after its own line.
        lines << rows(model, model->index(row, 0, parent), indent + QStringLiteral("  "));
    }
    return lines;
}

// Scrolls first, because an index outside the viewport has no usable visual rectangle, then clicks
// the centre of that index's own cell, so the column chosen matters.
void clickRow(QTreeView *tree, const QModelIndex &index)
{
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      tree->visualRect(index).center());
}

} // namespace

class TestKvJournalView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void listing_data();
    void listing();
    void headerSortsByText();
    void groupClickDoesNothing();
    void fileClickInAnyColumnLoadsIt();
    void dropShowsTextAndPath();
    void deletedFileKeepsTheText();
    void missingFolderGivesTheHeaderOnly();

private:
    QTreeView *tree() const { return m_view->findChild<QTreeView *>("logContainer"); }
    KvFileLineEdit *filename() const { return m_view->findChild<KvFileLineEdit *>("filename"); }
    KvDropableTextEdit *browser() const
    {
        return m_view->findChild<KvDropableTextEdit *>("logBrowser");
    }
    QModelIndex fileIndex(const QString &group, int row, int column) const;

    QScopedPointer<QTemporaryDir> m_folder;
    QScopedPointer<KvJournalView> m_view;
    // Absolute path of the log folder; it replaces "<log>" in the expected rows.
    QString m_log;
};

void TestKvJournalView::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
}

void TestKvJournalView::init()
{
    m_folder.reset(new QTemporaryDir);
    QVERIFY(m_folder->isValid());
    QDir data(m_folder->path());
    QVERIFY(data.mkdir("log"));
    QDir log(data.filePath("log"));
    m_log = log.absolutePath();
    // Of the files written here, only names split by '_' into exactly three parts are expected in
    // the tree, grouped by the first part; the expectations in listing_data show which.
    QVERIFY(writeLog(log, "FBtoText_41_093015.txt", "first\r\nsecond\r\n", 30));
    QVERIFY(writeLog(log, "FBtoText_7_101500.txt", "seven", 90));
    // Its shown name equals that of the file above, because the shown name ends at the first dot;
    // the listing keeps both rows, ordered by time.
    QVERIFY(writeLog(log, "FBtoText_41_093015.bak.txt", "backup", 10));
    QVERIFY(writeLog(log, "PickStamp_12_080000.txt", "stamp", 5));
    // An empty middle part still makes three parts, so a__c appears under group "a".
    QVERIFY(writeLog(log, "a__c.txt", "empty part", 1));
    // Names with two or four parts, and a hidden file with three, must stay out of the tree.
    for (const char *name : {"notes.txt", "a_b.txt", "a_b_c_d.txt", ".Hidden_1_2.txt"})
        QVERIFY(writeLog(log, name, "not listed", 2));
    // A link to a listed log and a folder with a three-part name must also stay out.
    QVERIFY(QFile::link(log.filePath("FBtoText_7_101500.txt"), log.filePath("Link_1_2.txt")));
    QVERIFY(log.mkdir("Folder_1_2"));
    // The view receives the data folder rather than the log folder and finds the log subfolder
    // inside it.
    m_view.reset(new KvJournalView(data.absolutePath()));
}

void TestKvJournalView::cleanup()
{
    m_view.reset();
    m_folder.reset();
}

// Finds the top-level group whose first column shows the given text, then the child at the given
// row and column under it; returns an invalid index when no group matches.
QModelIndex TestKvJournalView::fileIndex(const QString &group, int row, int column) const
{
    const QAbstractItemModel *model = tree()->model();
    for (int top = 0; top < model->rowCount(); ++top) {
        const QModelIndex groupIndex = model->index(top, 0);
        if (groupIndex.data().toString() == group)
            return model->index(row, column, groupIndex);
    }
    return QModelIndex();
}

void TestKvJournalView::form()
{
    // Checks the fixed form: object name, window title and size, a read-only file-name line,
    // browser text type 1, sorting enabled, and the two header titles.
    QCOMPARE(m_view->objectName(), QStringLiteral("KvJournalView"));
    QCOMPARE(m_view->windowTitle(), QStringLiteral("Journal View"));
    QCOMPARE(m_view->size(), QSize(900, 600));
    QVERIFY(filename()->isReadOnly());
    QCOMPARE(browser()->textType(), 1);
    QVERIFY(tree()->isSortingEnabled());
    const QAbstractItemModel *model = tree()->model();
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Filename"));
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Date"));
}

void TestKvJournalView::listing_data()
{
    QTest::addColumn<QStringList>("expected");
    // The folder is made by init(), after this: "<log>" stands for it.
    const QString path = QStringLiteral("<log>/%1");
    // Groups appear as FBtoText, PickStamp, then a, with the lower-case group after both
    // capitalised ones. Inside a group, logs run newest first: 90, 30, then 10 minutes.
    QTest::newRow("groups by name, logs newest first")
        << QStringList{"FBtoText|",
                       "  FBtoText_7_101500|" + stamp(90) + "|"
                           + path.arg("FBtoText_7_101500.txt"),
                       "  FBtoText_41_093015|" + stamp(30) + "|"
                           + path.arg("FBtoText_41_093015.txt"),
                       "  FBtoText_41_093015|" + stamp(10) + "|"
                           + path.arg("FBtoText_41_093015.bak.txt"),
                       "PickStamp|",
                       "  PickStamp_12_080000|" + stamp(5) + "|"
                           + path.arg("PickStamp_12_080000.txt"),
                       "a|",
                       "  a__c|" + stamp(1) + "|" + path.arg("a__c.txt")};
}

void TestKvJournalView::listing()
{
    QFETCH(QStringList, expected);
    // The expected lines are built before init has created the folder, so its real path is
    // inserted here.
    for (QString &line : expected)
        line.replace(QStringLiteral("<log>"), m_log);
    QCOMPARE(rows(tree()->model()), expected);
    // The first group must already be expanded when the view opens.
    QVERIFY(tree()->isExpanded(tree()->model()->index(0, 0)));
}

// The stamps have a fixed-width, year-first form, so sorting their text gives time order: a first
// click on Date gives 10, 30, 90 minutes and a second click reverses it.
void TestKvJournalView::headerSortsByText()
{
    // The first group's dates, as its rows show them.
    const auto dates = [this] {
        const QModelIndex group = tree()->model()->index(0, 0);
        QStringList texts;
        for (int row = 0; row < tree()->model()->rowCount(group); ++row)
            texts << tree()->model()->index(row, 1, group).data().toString();
        return texts;
    };
    // The window must be shown and exposed first so that the header has its geometry before it is
    // clicked.
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.data()));
    const auto clickDate = [this] {
        const QHeaderView *header = tree()->header();
        // The middle of section 1 (Date), five pixels down in the header's viewport.
        const int middle = header->sectionViewportPosition(1) + header->sectionSize(1) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(middle, 5));
    };
    clickDate();
    QCOMPARE(tree()->header()->sortIndicatorSection(), 1);
    QCOMPARE(tree()->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(dates(), (QStringList{stamp(10), stamp(30), stamp(90)}));
    clickDate();
    QCOMPARE(tree()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(dates(), (QStringList{stamp(90), stamp(30), stamp(10)}));
}

void TestKvJournalView::groupClickDoesNothing()
{
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.data()));
    // Row 0 of the top level is a group, and clicking it must leave both the file name and the
    // browser empty.
    clickRow(tree(), tree()->model()->index(0, 0));
    QVERIFY(filename()->text().isEmpty());
    QVERIFY(browser()->toPlainText().isEmpty());
}

void TestKvJournalView::fileClickInAnyColumnLoadsIt()
{
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.data()));
    const QString crlf = m_log + QStringLiteral("/FBtoText_41_093015.txt");
    // Row 1 of FBtoText is the 30-minute log, since rows run newest first. A click on its Date
    // cell loads it just as a click on its name does, and its CRLF line ends show as plain
    // newlines.
    clickRow(tree(), fileIndex("FBtoText", 1, 1));
    QCOMPARE(filename()->text(), crlf);
    QCOMPARE(browser()->toPlainText(), QStringLiteral("first\nsecond\n"));

    clickRow(tree(), fileIndex("PickStamp", 0, 0));
    QCOMPARE(browser()->toPlainText(), QStringLiteral("stamp"));
    // Read again when clicked again: its current content.
    QVERIFY(writeLog(QDir(m_log), "FBtoText_41_093015.txt", "grown\r\n", 30));
    clickRow(tree(), fileIndex("FBtoText", 1, 0));
    QCOMPARE(browser()->toPlainText(), QStringLiteral("grown\n"));
    // Saves a picture of the window after the loads among the build's artifacts.
    m_view->grab().save(KvQuillonTestSupport::artifact(QStringLiteral("journal_view.png")));
}

void TestKvJournalView::dropShowsTextAndPath()
{
    // The dropped file lies outside the log folder and is not in the tree, yet it still fills both
    // the file name and the browser.
    const QString dropped = m_folder->filePath("dropped.txt");
    QVERIFY(writeLog(QDir(m_folder->path()), "dropped.txt", "from the desktop\r\n", 0));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(dropped)});
    // As in a real drag, the enter event goes to the browser's viewport before the drop.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(browser()->viewport(), &enter);
    QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(browser()->viewport(), &drop);
    QCOMPARE(filename()->text(), dropped);
    QCOMPARE(browser()->toPlainText(), QStringLiteral("from the desktop\n"));
}

void TestKvJournalView::deletedFileKeepsTheText()
{
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view.data()));
    // Row 0 of FBtoText is the 90-minute log with the text "seven".
    clickRow(tree(), fileIndex("FBtoText", 0, 0));
    QCOMPARE(browser()->toPlainText(), QStringLiteral("seven"));
    // After the PickStamp file is removed, clicking its row still puts its path in the file-name
    // line, now in red text, while the browser keeps the text of the file loaded before.
    QVERIFY(QFile::remove(m_log + QStringLiteral("/PickStamp_12_080000.txt")));
    clickRow(tree(), fileIndex("PickStamp", 0, 0));
    QCOMPARE(filename()->text(), m_log + QStringLiteral("/PickStamp_12_080000.txt"));
    QCOMPARE(browser()->toPlainText(), QStringLiteral("seven"));
    QCOMPARE(filename()->palette().color(QPalette::Text), QColor(Qt::red));
}

void TestKvJournalView::missingFolderGivesTheHeaderOnly()
{
    // A view over a folder that does not exist lists no groups but keeps its header titles.
    KvJournalView view(m_folder->filePath("nothing"));
    QCOMPARE(view.findChild<QTreeView *>("logContainer")->model()->rowCount(), 0);
    QCOMPARE(view.findChild<QTreeView *>("logContainer")->model()->headerData(0, Qt::Horizontal)
                 .toString(),
             QStringLiteral("Filename"));
}

KV_TEST_MAIN(TestKvJournalView)
#include "TestKvJournalView.moc"
