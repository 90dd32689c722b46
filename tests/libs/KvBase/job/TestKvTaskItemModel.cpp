/*
 * Tests a table model that shows a list of job pointers in four columns: name, status text, start
 * time and end time. init builds a fresh model for every test and attaches a
 * QAbstractItemModelTester, which fails the test whenever the model breaks the item-model rules.
 * jobs(count) draws from an owned pool that only grows, so repeated calls within one test return
 * the same jobs in the same order. Signal spies on rowsInserted, rowsRemoved and dataChanged are
 * turned into lists of first/last row pairs, so tests can check which row runs were announced
 * after setTaskList or refresh.
 */
#include "KvTaskItemModel.h"
#include "KvTestJobs.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

#include "KvTestRegistry.h"

namespace {

// A first/last row pair; the equality operator and the QTest::toString specialisation below let
// QCOMPARE compare lists of these and print them when they differ.
struct Range
{
    int first;
    int last;
    bool operator==(const Range &other) const { return first == other.first && last == other.last; }
};

QList<Range> rowRanges(const QSignalSpy &spy)
{
    QList<Range> ranges;
    for (const QList<QVariant> &arguments : spy)
        ranges << Range{arguments.at(1).toInt(), arguments.at(2).toInt()};
    return ranges;
}

// dataChanged(topLeft, bottomRight) as (first row, last row), checking the columns.
QList<Range> changedRows(const QSignalSpy &spy)
{
    QList<Range> ranges;
    for (const QList<QVariant> &arguments : spy) {
        const QModelIndex topLeft = arguments.at(0).toModelIndex();
        const QModelIndex bottomRight = arguments.at(1).toModelIndex();
        if (topLeft.column() != 0 || bottomRight.column() != 3)
            return {};
        ranges << Range{topLeft.row(), bottomRight.row()};
    }
    return ranges;
}

} // namespace

namespace QTest {
template <> char *toString(const Range &range)
{
    const QByteArray text = QByteArray::number(range.first) + ".." + QByteArray::number(range.last);
    // QTest frees the returned string with delete[], so the text must be a heap copy from qstrdup
    // and not the QByteArray's own buffer.
    return qstrdup(text.constData());
}
} // namespace QTest

class TestKvTaskItemModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void headersNameTheFourColumns_data();
    void headersNameTheFourColumns();
    void statusTexts_data();
    void statusTexts();
    void rowsShowNameStatusAndTimes();
    void endTimeIsDashesUntilTheJobEnds();
    void longerAndShorterListsAnnounceRowsAtTheEnd();
    void refreshAnnouncesRunsOfChangedRowsOnly();
    void jobsOutsideTheListOrGoneGiveNothing();
    void theTableIsFlatAndReadOnly();

private:
    // The test owns the jobs here; the model is given only raw pointers to them.
    std::vector<std::unique_ptr<KvCountingJob>> m_jobs;
    std::unique_ptr<KvTaskItemModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    QList<KvAbstractJob *> jobs(int count);
};

void TestKvTaskItemModel::init()
{
    m_model = std::make_unique<KvTaskItemModel>();
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestKvTaskItemModel::cleanup()
{
    // The tester and model go first, so nothing is left holding pointers into jobs that are about
    // to be destroyed.
    m_tester.reset();
    m_model.reset();
    m_jobs.clear();
}

QList<KvAbstractJob *> TestKvTaskItemModel::jobs(int count)
{
    QList<KvAbstractJob *> list;
    // Jobs are added only while the pool is too small; after push_back, size() is the new job's
    // 1-based position, so the first job is named Job 1 and the fifth Job 5.
    while (int(m_jobs.size()) < count) {
        m_jobs.push_back(std::make_unique<KvCountingJob>());
        m_jobs.back()->setTaskName(QStringLiteral("Job %1").arg(m_jobs.size()));
    }
    for (int i = 0; i < count; ++i)
        list << m_jobs[size_t(i)].get();
    return list;
}

void TestKvTaskItemModel::headersNameTheFourColumns_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Name";
    QTest::newRow("1") << 1 << "Status";
    QTest::newRow("2") << 2 << "Start Time";
    QTest::newRow("3") << 3 << "End Time";
}

void TestKvTaskItemModel::headersNameTheFourColumns()
{
    QFETCH(int, section);
    QFETCH(QString, text);
    QCOMPARE(m_model->columnCount(), 4);
    QCOMPARE(m_model->headerData(section, Qt::Horizontal).toString(), text);
    QVERIFY(!m_model->headerData(section, Qt::Vertical).isValid());
    QVERIFY(!m_model->headerData(section, Qt::Horizontal, Qt::ToolTipRole).isValid());
    QVERIFY(!m_model->headerData(4, Qt::Horizontal).isValid());
}

void TestKvTaskItemModel::statusTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    const char *texts[] = {"Idle", "Starting", "Processing", "Stopping", "Pause", "", "Aborted",
                           "Finished"};
    for (int status = 0; status < 8; ++status)
        QTest::newRow(texts[status][0] ? texts[status] : "Terminating")
            << status << QString::fromLatin1(texts[status]);
    // Values just outside 0 to 7 on either side must give a null string.
    QTest::newRow("above") << 8 << QString();
    QTest::newRow("below") << -1 << QString();
}

void TestKvTaskItemModel::statusTexts()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QCOMPARE(KvTaskItemModel::statusText(status), text);
}

void TestKvTaskItemModel::rowsShowNameStatusAndTimes()
{
    const QList<KvAbstractJob *> list = jobs(2);
    m_model->setTaskList(list);
    // The job is changed after the list is set, so the status checked below has to come from the
    // model following the job.
    list.at(1)->terminate();

    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->index(0, 0).data().toString(), QStringLiteral("Job 1"));
    QCOMPARE(m_model->index(0, 1).data().toString(), QStringLiteral("Idle"));
    QCOMPARE(m_model->index(0, 2).data(), QVariant(list.at(0)->creationTime()));
    // The start time is handed over as a QDateTime, not as formatted text.
    QCOMPARE(m_model->index(0, 2).data().type(), QVariant::DateTime);
    // Terminating, refreshed through the job's own announcement.
    QCOMPARE(m_model->index(1, 1).data().toString(), QString());
    // Only the display role is answered; edit and decoration roles give invalid variants.
    QVERIFY(!m_model->index(0, 0).data(Qt::EditRole).isValid());
    QVERIFY(!m_model->index(0, 0).data(Qt::DecorationRole).isValid());
}

void TestKvTaskItemModel::endTimeIsDashesUntilTheJobEnds()
{
    auto *job = new KvCountingJob;
    m_jobs.emplace_back(job);
    m_model->setTaskList({job});
    QCOMPARE(m_model->index(0, 3).data().toString(), QStringLiteral("-:-:-"));
    // A job that ended within the millisecond of its creation would keep the dashes.
    QTest::qWait(5);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    job->start();
    QVERIFY(QTest::qWaitFor([&] {
        return m_model->index(0, 1).data().toString() == QLatin1String("Finished");
    }, 10000));

    QCOMPARE(m_model->index(0, 3).data(), QVariant(job->finishedTime()));
    QVERIFY(changed.count() >= 1);
}

void TestKvTaskItemModel::longerAndShorterListsAnnounceRowsAtTheEnd()
{
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);

    m_model->setTaskList(jobs(2));
    m_model->setTaskList(jobs(5));
    // Going from two jobs to five announces rows 0..1 and then only the new tail 2..4.
    QCOMPARE(rowRanges(inserted), (QList<Range>{{0, 1}, {2, 4}}));
    QCOMPARE(m_model->rowCount(), 5);

    // Jobs leave from the middle: their rows go where they stand, so that a selected row
    // stays with its job.
    const QPersistentModelIndex selected = m_model->index(3, 0);
    QList<KvAbstractJob *> shorter = jobs(5);
    // Removing index 1 twice drops Job 2 and Job 3, leaving Job 1, Job 4 and Job 5.
    shorter.removeAt(1);
    shorter.removeAt(1);
    m_model->setTaskList(shorter);
    // The two adjacent rows go in one removal, 1..2, which moves the persistent index from row 3
    // to row 1.
    QCOMPARE(rowRanges(removed), (QList<Range>{{1, 2}}));
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(selected.row(), 1);
    QCOMPARE(selected.data().toString(), QStringLiteral("Job 4"));
    QCOMPARE(m_model->taskAt(selected.row()), shorter.at(1));

    QList<KvAbstractJob *> longer = shorter;
    // jobs(6) creates Job 6, so the list grows by one row at the end, row 3.
    longer << jobs(6).last();
    m_model->setTaskList(longer);
    QCOMPARE(rowRanges(inserted).last(), (Range{3, 3}));
    QCOMPARE(m_model->index(3, 0).data().toString(), QStringLiteral("Job 6"));
}

void TestKvTaskItemModel::refreshAnnouncesRunsOfChangedRowsOnly()
{
    const QList<KvAbstractJob *> list = jobs(5);
    m_model->setTaskList(list);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);

    m_model->refresh();
    // A refresh with nothing changed must emit no dataChanged at all.
    QCOMPARE(changed.count(), 0);

    for (int row : {0, 1, 3}) {
        // Quietly, so that one refresh sees all three changes.
        list.at(row)->blockSignals(true);
        list.at(row)->setTaskName(QStringLiteral("Renamed %1").arg(row));
        list.at(row)->blockSignals(false);
    }
    m_model->refresh();

    // Rows 0 and 1 are adjacent and merge into one range; row 3 stands alone; unchanged rows 2 and
    // 4 are never announced.
    QCOMPARE(changedRows(changed), (QList<Range>{{0, 1}, {3, 3}}));
    QCOMPARE(m_model->index(3, 0).data().toString(), QStringLiteral("Renamed 3"));
}

void TestKvTaskItemModel::jobsOutsideTheListOrGoneGiveNothing()
{
    const QList<KvAbstractJob *> list = jobs(2);
    m_model->setTaskList(list);
    QCOMPARE(m_model->taskAt(1), list.at(1));
    // Rows past the end or below zero give nullptr instead of failing.
    QCOMPARE(m_model->taskAt(2), nullptr);
    QCOMPARE(m_model->taskAt(-1), nullptr);
    QVERIFY(!m_model->index(2, 0).isValid());
    QVERIFY(!m_model->index(0, 4).isValid());

    // Erasing destroys Job 2 while the model still lists it; the row stays, but taskAt and the
    // name cell then give nothing.
    m_jobs.erase(m_jobs.begin() + 1);
    m_model->refresh();

    QCOMPARE(m_model->taskAt(1), nullptr);
    QCOMPARE(m_model->rowCount(), 2);
    QCOMPARE(m_model->index(1, 0).data().toString(), QString());
}

void TestKvTaskItemModel::theTableIsFlatAndReadOnly()
{
    m_model->setTaskList(jobs(1));
    const QModelIndex cell = m_model->index(0, 2);
    QVERIFY(cell.isValid());
    // Cells have no parent and no children, and only the invisible root reports children, so the
    // model is a flat table.
    QVERIFY(!m_model->parent(cell).isValid());
    QVERIFY(!m_model->index(0, 0, cell).isValid());
    QCOMPARE(m_model->rowCount(cell), 0);
    QVERIFY(m_model->hasChildren());
    QVERIFY(!m_model->hasChildren(cell));
    QVERIFY(m_model->flags(cell) & Qt::ItemIsSelectable);
    // Cells are selectable but never editable.
    QVERIFY(!(m_model->flags(cell) & Qt::ItemIsEditable));
}

KV_TEST_MAIN(TestKvTaskItemModel)
#include "TestKvTaskItemModel.moc"
