/*
 * Tests a dialog that shows a block of records from a first-break file in a table, with a start
 * box, a count box, a total hint and a menu of 17 column toggles followed by Select All and
 * Deselect All. One regular file of 12345 records is written once for all tests. Each test gets a
 * fresh database session, because the dialog reads its start, count and column choice from project
 * settings and writes them back. Tests drive the dialog through its named child widgets, gathered
 * in Form, and end each spin-box edit the way a user would.
 */
#include "KvFBFileBrowser.h"

#include "KvFbFile.h"
#include "KvFileDialogRecorder.h"
#include "KvProjectManager.h"
#include "KvQuillonTestSupport.h"
#include "KvTableBlockForm.h"
#include "KvTestDatabase.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// The total that the hint shows, and the last record number that a start above the count is
// bounded to.
const int Records = 12345;

} // namespace

class TestKvFBFileBrowser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaults();
    void totalAndFirstBlock();
    void block_data();
    void block();
    void sameValuesDoNotReload();
    void fileWithoutRecordsKeepsTheRows();
    void storedStartAlone();
    void columnChoiceSurvives();
    void selectAndDeselectAll();
    void fileSelection();
    void screenshot();

private:
    // Adds the file name field and the hint label, looked up by object name, to the shared table
    // form.
    struct Form : KvTableBlockForm
    {
        explicit Form(KvFBFileBrowser &dialog);
        QLineEdit *file;
        QLabel *hints;
    };
    static Form form(KvFBFileBrowser &dialog) { return Form(dialog); }
    static void finish(QSpinBox *box, int value);
    QVariant stored(const QString &key) const;

    QTemporaryDir m_dir;
    QString m_fb;
    std::unique_ptr<KvTestDatabase> m_db;
    int m_project = -1;
};

TestKvFBFileBrowser::Form::Form(KvFBFileBrowser &dialog)
    : KvTableBlockForm(dialog)
    , file(dialog.findChild<QLineEdit *>(QStringLiteral("txtFileName")))
    , hints(dialog.findChild<QLabel *>(QStringLiteral("hints")))
{
}

// setValue alone does not emit editingFinished, so the signal is sent by hand to end the edit as a
// user would.
void TestKvFBFileBrowser::finish(QSpinBox *box, int value)
{
    box->setValue(value);
    emit box->editingFinished();
}

QVariant TestKvFBFileBrowser::stored(const QString &key) const
{
    return m_db->projectValue(m_project, key);
}

void TestKvFBFileBrowser::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    QVERIFY(m_dir.isValid());
    m_fb = m_dir.filePath(QStringLiteral("big.fb"));
    QVERIFY(KvFbFile::regular(Records, 24).write(m_fb));
}

void TestKvFBFileBrowser::init()
{
    m_db = std::make_unique<KvTestDatabase>();
    m_project = m_db->openSession(QStringLiteral("browser"));
    QVERIFY(m_project != -1);
}

void TestKvFBFileBrowser::cleanup()
{
    KvTestDatabase::endSession();
    m_db.reset();
}

void TestKvFBFileBrowser::defaults()
{
    KvFBFileBrowser dialog;
    const Form f = form(dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("FB File Browser"));
    QCOMPARE(dialog.size(), QSize(629, 270));
    QCOMPARE(f.start->value(), 1);
    QCOMPARE(f.count->value(), 100);
    // A count as low as -1 is allowed, and the step of 1000 moves the count in large blocks.
    QCOMPARE(f.count->minimum(), -1);
    QCOMPARE(f.count->singleStep(), 1000);
    QCOMPARE(f.table->model()->rowCount(), 0);
    QCOMPARE(shownColumns(f), (QList<int>{0, 1, 2, 15, 16}));
    // The 17 column toggles come first, then a separator and the two bulk actions, so indexes 18
    // and 19 are used below for Select All and Deselect All.
    QCOMPARE(f.items.size(), 17 + 3);
    QVERIFY(f.items.at(17)->isSeparator());
    QCOMPARE(f.items.at(18)->text(), QStringLiteral("Select All"));
    QCOMPARE(f.items.at(19)->text(), QStringLiteral("Deselect All"));
}

void TestKvFBFileBrowser::totalAndFirstBlock()
{
    KvFBFileBrowser dialog;
    const Form f = form(dialog);
    f.file->setText(m_fb);
    // Setting the text alone loads the file: the total and the first 100 records appear with no
    // further action.
    QCOMPARE(f.hints->text(), QStringLiteral("(Total: 12345)"));
    QAbstractItemModel *model = f.table->model();
    QCOMPARE(model->rowCount(), 100);
    QCOMPARE(model->index(0, 0).data().toInt(), 1);
    QCOMPARE(model->index(99, 16).data().toInt(), 100);
}

void TestKvFBFileBrowser::block_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("firstFbNo");
    QTest::newRow("inside") << 500 << 1000 << 1000 << 500;
    // Only 12345 - 12300 + 1 = 46 records are left from record 12300, so a count of 1000 gives 46
    // rows.
    QTest::newRow("beyond the records left") << 12300 << 1000 << 46 << 12300;
    // A start of 20000 is bounded to the last record, which yields a single row.
    QTest::newRow("start above the count") << 20000 << 1000 << 1 << Records;
    // A count of 0 or -1 shows no rows, and the first number is then never checked.
    QTest::newRow("count 0") << 1 << 0 << 0 << -1;
    QTest::newRow("count -1") << 1 << -1 << 0 << -1;
}

void TestKvFBFileBrowser::block()
{
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(int, rows);
    QFETCH(int, firstFbNo);
    KvFBFileBrowser dialog;
    const Form f = form(dialog);
    f.file->setText(m_fb);
    // The count is finished before the start, so both values are in place when the start edit
    // ends.
    finish(f.count, count);
    finish(f.start, start);
    QAbstractItemModel *model = f.table->model();
    QCOMPARE(model->rowCount(), rows);
    if (rows > 0)
        QCOMPARE(model->index(0, 0).data().toInt(), firstFbNo);
    // The boxes keep what was typed.
    QCOMPARE(f.start->value(), start);
    QCOMPARE(f.count->value(), count);
}

void TestKvFBFileBrowser::sameValuesDoNotReload()
{
    KvFBFileBrowser dialog;
    const Form f = form(dialog);
    f.file->setText(m_fb);
    QSignalSpy resets(f.table->model(), &QAbstractItemModel::modelReset);
    QSignalSpy layouts(f.table->model(), &QAbstractItemModel::layoutChanged);
    // Finishing the start, the count and the file with the values already shown resets nothing.
    finish(f.start, 1);
    finish(f.count, 100);
    f.file->setText(m_fb);
    QCOMPARE(resets.count(), 0);
    // A start above the count is bounded, so every end of editing reloads the same block.
    finish(f.start, 20000);
    finish(f.start, 20000);
    QCOMPARE(resets.count(), 1);
    QCOMPARE(f.table->model()->rowCount(), 1);
}

void TestKvFBFileBrowser::fileWithoutRecordsKeepsTheRows()
{
    const QString empty = m_dir.filePath(QStringLiteral("empty.fb"));
    KvFbFile none;
    none.trailing = QByteArray(40, '\1'); // less than one record
    QVERIFY(none.write(empty));
    KvFBFileBrowser dialog;
    const Form f = form(dialog);
    f.file->setText(m_fb);
    f.file->setText(empty);
    // The total drops to 0, but the rows of the previous file stay in the table.
    QCOMPARE(f.hints->text(), QStringLiteral("(Total: 0)"));
    QCOMPARE(f.table->model()->rowCount(), 100);
    QCOMPARE(f.table->model()->index(0, 0).data().toInt(), 1);
}

void TestKvFBFileBrowser::storedStartAlone()
{
    // Only the start is stored. The dialog then shows a count of 0 and no columns, so it loads no
    // rows.
    QVERIFY(m_db->exec(QStringLiteral("insert into project_settings(user_id, project_id, name, "
                                      "value) values (1, ?, 'FBFileBrowser_displayStart', 7)"),
                       {m_project}));
    KvFBFileBrowser dialog;
    const Form f = form(dialog);
    QCOMPARE(f.start->value(), 7);
    QCOMPARE(f.count->value(), 0);
    QCOMPARE(shownColumns(f), QList<int>());
    f.file->setText(m_fb);
    QCOMPARE(f.table->model()->rowCount(), 0);
}

void TestKvFBFileBrowser::columnChoiceSurvives()
{
    {
        KvFBFileBrowser dialog;
        const Form f = form(dialog);
        f.file->setText(m_fb);
        finish(f.start, 20000);
        f.items.at(19)->trigger(); // Deselect All
        f.items.at(4)->trigger();
        f.items.at(8)->trigger();
        QCOMPARE(shownColumns(f), (QList<int>{4, 8}));
    }
    // The column choice is stored as one bit per column, here bits 4 and 8.
    QCOMPARE(stored(QStringLiteral("FBFileBrowser_displayList")).toUInt(), (1u << 4) | (1u << 8));
    // The stored start and count are those of the bounded block (record 12345 and one row), not
    // the 20000 that was typed.
    QCOMPARE(stored(QStringLiteral("FBFileBrowser_displayStart")).toInt(), Records);
    QCOMPARE(stored(QStringLiteral("FBFileBrowser_displayCount")).toInt(), 1);

    KvFBFileBrowser again;
    const Form f = form(again);
    QCOMPARE(shownColumns(f), (QList<int>{4, 8}));
    QCOMPARE(f.start->value(), Records);
    QCOMPARE(f.count->value(), 1);
    f.file->setText(m_fb);
    QCOMPARE(shownColumns(f), (QList<int>{4, 8}));
}

void TestKvFBFileBrowser::selectAndDeselectAll()
{
    KvFBFileBrowser dialog;
    const Form f = form(dialog);
    f.file->setText(m_fb);
    QSignalSpy resets(f.table->model(), &QAbstractItemModel::modelReset);
    // Showing and hiding columns changes only their visibility and never resets the model.
    f.items.at(19)->trigger();
    QCOMPARE(shownColumns(f), QList<int>());
    f.items.at(18)->trigger();
    QCOMPARE(shownColumns(f).size(), 17);
    QCOMPARE(resets.count(), 0);
}

void TestKvFBFileBrowser::fileSelection()
{
    // The recorder captures each file dialog request. The first click has no answer, so the field
    // stays empty, and after setAnswer the click fills it and loads the first block.
    KvFileDialogRecorder dialogs;
    KvFBFileBrowser dialog;
    const Form f = form(dialog);
    auto *select = dialog.findChild<QPushButton *>(QStringLiteral("btnFileSelect"));
    select->click();
    QCOMPARE(dialogs.requests().size(), 1);
    const KvFileDialog::Request asked = dialogs.last();
    QCOMPARE(asked.kind, KvFileDialog::OpenFile);
    QCOMPARE(asked.caption, QStringLiteral("Select FirstBreak File."));
    QCOMPARE(asked.filter, QStringLiteral("FirstBreak File (*.fb *.fit)"));
    // The dialog opens in the project's data folder.
    QCOMPARE(asked.directory, KvProjectManager::instance().define().data_path);
    QCOMPARE(asked.parent, &dialog);
    QVERIFY(f.file->text().isEmpty());

    dialogs.setAnswer({m_fb});
    select->click();
    QCOMPARE(f.file->text(), m_fb);
    QCOMPARE(f.table->model()->rowCount(), 100);
}

void TestKvFBFileBrowser::screenshot()
{
    KvFBFileBrowser dialog;
    const Form f = form(dialog);
    f.file->setText(m_fb);
    // The picture shows a block from record 2401 with all 17 columns visible.
    finish(f.start, 2401);
    f.items.at(18)->trigger();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString picture = KvQuillonTestSupport::artifact(QStringLiteral("KvFBFileBrowser.png"));
    QVERIFY(dialog.grab().save(picture));
}

KV_TEST_MAIN(TestKvFBFileBrowser)
#include "TestKvFBFileBrowser.moc"
