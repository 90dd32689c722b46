/*
 * Tests the first-break slice controller against a real first-break file written into a temporary
 * folder. The Screen fixture writes the file, opens a KvFBFileParser on it and builds the
 * controller over a KvSliceModel of record indexes, then sets the parser; each screen column then
 * has one KvFBController whose model mirrors one record. Edits go in through changeFirstBreak with
 * points whose x counts screen columns from 1. Tests compare what the parser holds (stored) with
 * what the mark shows (shown), and reopen the file to see when bytes reach the disk.
 */
#include "KvDisplayDefine.h"
#include "KvFBController.h"
#include "KvFBFileParser.h"
#include "KvFBModel.h"
#include "KvFBSliceController.h"
#include "KvFbFile.h"
#include "KvFileSizeLimit.h"
#include "KvFitDisplayDefine.h"
#include "KvIndexFileParser.h"
#include "KvMessageBoxRecorder.h"
#include "KvSectionPlot.h"
#include "KvSliceModel.h"
#include "KvFBView.h"
#include "KvSliceView.h"
#include "KvTestRegistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>

namespace {

// Records of the given statuses, record i at 100 + 10 i ms.
KvFbFile fbFile(const QVector<qint32> &statuses)
{
    // Whatever regular() writes into the other fields stays as it is; only status and fb_time are
    // overwritten, so with statuses {0, 2, 5} record 2 gets status 5 at 100 + 20 = 120 ms.
    KvFbFile file = KvFbFile::regular(statuses.size(), 10);
    for (int i = 0; i < statuses.size(); ++i) {
        file.records[i].status = statuses.at(i);
        file.records[i].fb_time = 100.0f + 10 * i;
    }
    return file;
}

// One screen of first breaks over a file in a temporary folder.
class Screen
{
public:
    // Every test depends on the fixture file, so a failed write stops the whole run with qFatal
    // instead of letting later checks fail for an unrelated reason.
    Screen(const KvFbFile &file, const QVector<int> &records,
           KvFBSliceController::FBType type = KvFBSliceController::FittedTimes)
    {
        path = dir.filePath(QStringLiteral("screen.fb"));
        if (!file.write(path))
            qFatal("cannot write the fixture");
        // The parser member is declared before slice, so C++ destroys slice first and the
        // controller never outlives the parser it was given.
        parser = std::make_unique<KvFBFileParser>(path);
        model = new KvSliceModel(records);
        slice = std::make_unique<KvFBSliceController>(model, type,
                                                      QStringLiteral("FirstBreakSlice"));
        // The parser is handed over only after the controller exists; otherParsersChangeNothing
        // shows that marks built this way keep empty records when the parser is not a first-break
        // one.
        slice->setParser(parser.get());
    }

    KvFBController *mark(int column) const
    {
        // QList::value gives nullptr for a column past the end, and dynamic_cast keeps it null, so
        // a missing column or a child of another type yields null rather than an out-of-range
        // access.
        return dynamic_cast<KvFBController *>(slice->childList().value(column));
    }

    // Dereferences mark(column) without a check, so only pass columns the screen has.
    const KvFBDefine &shown(int column) const { return mark(column)->fbModel()->define(); }

    KvFBDefine stored(int record) const
    {
        KvFBDefine out;
        // The return value of getFirstBreakInfo is dropped, so callers receive whatever out holds
        // afterwards.
        parser->getFirstBreakInfo(record, out);
        return out;
    }

    // A fresh KvFitDisplayDefine is sent each time, so every other fit setting returns to its
    // default; only edit_errorfb_only reflects the argument.
    void editErrorsOnly(bool on)
    {
        KvFitDisplayDefine fit;
        fit.edit_errorfb_only = on;
        slice->setFitDisplayDefine(fit);
    }

    // A pick (status 1) or a delete (status 4) in the given screen columns, counted from 1.
    void change(const QVector<float> &columns, int status, double time = 321.5)
    {
        // Each column becomes a point at y 0 and every point gets the same time; the rectangle is
        // empty. Example: change({2.7f}, 1) sends one point at x 2.7, which the tests expect to
        // reach the second record of the screen.
        QVector<QVector2D> points;
        for (float x : columns)
            points.append(QVector2D(x, 0));
        slice->changeFirstBreak(points, QVector<double>(points.size(), time), status, QRectF());
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<KvFBFileParser> parser;
    KvSliceModel *model;
    std::unique_ptr<KvFBSliceController> slice;
};

// Both bounds of area are inclusive, so a 15×15 QRect checks 225 pixels. A pixel counts only when
// its QRgb equals colour in all 32 bits, alpha included.
int countColour(const QImage &image, const QRect &area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

} // namespace

class TestKvFBSliceController : public QObject
{
    Q_OBJECT

private slots:
    void makesOneMarkPerRecordOfTheScreen();
    void otherParsersChangeNothing();
    void offsetsApplyWithOneAColumn();
    void fittedTimesFlagReachesEveryMark();
    void changeFirstBreak_data();
    void changeFirstBreak();
    void formerErrorsStayEditable();
    void pointsOffTheScreenAreSkipped();
    void recordsBeyondAMillionGetErrorMarks();
    void refusedChangesAreNotShown();
    void rendersTheColoursOfTheStatuses();
};

void TestKvFBSliceController::makesOneMarkPerRecordOfTheScreen()
{
    // Ten records shown in the order {4, 7, 1}: marks follow screen order, so column 0 shows
    // record 4 and column 2 shows record 1.
    Screen screen(KvFbFile::regular(10, 4), {4, 7, 1});
    QCOMPARE(screen.slice->firstBreakType(), KvFBSliceController::FittedTimes);
    auto *sliceView = screen.slice->itemView();
    QCOMPARE(screen.slice->childList().size(), 3);
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(screen.mark(c)->text(), QStringLiteral("FirstBreak_%1").arg(c));
        QCOMPARE(screen.mark(c)->index(), c);
        // Each mark's view must be the child view of the slice view at the same position, so marks
        // and views stay paired column by column.
        QCOMPARE(sliceView->childList().at(c), screen.mark(c)->itemView());
    }
    QCOMPARE(screen.shown(0), screen.stored(4));
    QCOMPARE(screen.shown(1), screen.stored(7));
    QCOMPARE(screen.shown(2), screen.stored(1));
    // The time comes from what KvFbFile::regular wrote for record 4; the check ties the mark to
    // that exact record.
    QCOMPARE(screen.shown(0).fb_time, 12.5f + 4);

    // New indexes rebuild the marks: one index leaves one mark and one child view, and that mark
    // now shows record 9.
    screen.model->setIndexes({9});
    QCOMPARE(screen.slice->childList().size(), 1);
    QCOMPARE(sliceView->childList().size(), 1);
    QCOMPARE(screen.shown(0), screen.stored(9));
    // A record the file does not have shows as an empty one.
    screen.model->setIndexes({9, 50});
    // Record 50 lies past the ten records of the file, so its mark must equal a
    // default-constructed KvFBDefine.
    QCOMPARE(screen.shown(1), KvFBDefine());
}

void TestKvFBSliceController::otherParsersChangeNothing()
{
    KvIndexFileParser index(QStringLiteral("none.index"));
    // PlainTimes and no parser yet: the two marks come from the slice model alone.
    KvFBSliceController slice(new KvSliceModel({0, 1}), KvFBSliceController::PlainTimes,
                              QStringLiteral("FirstBreakSlice"));
    QCOMPARE(slice.childList().size(), 2);
    slice.setParser(&index);
    auto *mark = dynamic_cast<KvFBController *>(slice.childList().at(1));
    QCOMPARE(mark->fbModel()->define(), KvFBDefine());
    // Column 1 of an empty record still draws one sample, at x 2 and 0 ms, so a mark's x is its
    // column plus 1.
    QCOMPARE(static_cast<QwtPlotCurve *>(mark->itemView())->sample(0), QPointF(2, 0));
    // A pick at x 2 goes through an index parser, which holds no first breaks, so the mark keeps
    // its default record.
    slice.changeFirstBreak({QVector2D(2, 0)}, {50.0}, 1, QRectF());
    QCOMPARE(mark->fbModel()->define(), KvFBDefine());
}

void TestKvFBSliceController::offsetsApplyWithOneAColumn()
{
    Screen screen(fbFile({0, 1, 2}), {0, 1, 2});
    // Two offsets for three columns are dropped as a whole: mark 0 keeps 0 instead of taking 10.
    screen.slice->setOffsets({10, 20});
    QCOMPARE(screen.mark(0)->offset(), 0.0f);
    // With exactly one offset per column each mark takes its own, negative values included.
    screen.slice->setOffsets({10, -20, 30});
    QCOMPARE(screen.mark(0)->offset(), 10.0f);
    QCOMPARE(screen.mark(1)->offset(), -20.0f);
    QCOMPARE(screen.mark(2)->offset(), 30.0f);
    // Column 2 draws at x 3 and at 120 + 30 = 150 ms: record 2's time from fbFile plus its offset.
    QCOMPARE(static_cast<QwtPlotCurve *>(screen.mark(2)->itemView())->sample(0),
             QPointF(3, 120 + 30));
    // An empty list also has the wrong size, so the earlier offsets stay in force.
    screen.slice->setOffsets({});
    QCOMPARE(screen.mark(2)->offset(), 30.0f);
}

void TestKvFBSliceController::fittedTimesFlagReachesEveryMark()
{
    Screen screen(fbFile({2, 3}), {0, 1});
    KvFitDisplayDefine fit;
    // pick_sensitivity reaches the slice unchanged, while the fitted-time flag stays off until it
    // is set explicitly.
    fit.pick_sensitivity = 24;
    screen.slice->setFitDisplayDefine(fit);
    QCOMPARE(screen.slice->sensitivity(), 24);
    QVERIFY(!screen.slice->displayFittingFBTime());
    // The flag set on the slice must reach each existing mark and make the fitted-time curve of
    // its view visible.
    screen.slice->setDisplayFittingFBTime(true);
    QVERIFY(screen.mark(0)->displayFittingFBTime());
    QVERIFY(screen.mark(1)->displayFittingFBTime());
    // This view is taken before setIndexes rebuilds the screen; the test expects the same view to
    // be live afterwards and to follow the flag.
    auto *view = static_cast<KvFBView *>(screen.mark(1)->itemView());
    QVERIFY(view->fittingTimeCurve()->isVisible());
    // Marks made later take it too.
    screen.model->setIndexes({0, 1, 0});
    // Column 2 exists only after the rebuild, so it must take the flag from the slice.
    QVERIFY(screen.mark(2)->displayFittingFBTime());
    screen.slice->setDisplayFittingFBTime(false);
    QVERIFY(!view->fittingTimeCurve()->isVisible());
}

void TestKvFBSliceController::changeFirstBreak_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<qint32>("status");
    QTest::addColumn<bool>("errorsOnly");
    QTest::addColumn<int>("requested");
    QTest::addColumn<bool>("changes");
    QTest::addColumn<qint32>("newStatus");
    QTest::addColumn<float>("newTime");
    // Every combination of status 0 to 4, error-only editing off or on, and a pick (1) or a delete
    // (4) on record 1 under fitted times, plus single rows for plain times and for statuses with
    // high bits set.
    const int fitted = KvFBSliceController::FittedTimes;
    const int plain = KvFBSliceController::PlainTimes;
    for (qint32 status = 0; status <= 4; ++status) {
        for (bool errorsOnly : {false, true}) {
            for (int requested : {1, 4}) {
                // Status 4 never changes; error-only editing leaves first breaks that were
                // never erroneous (status 0 and 1) alone.
                const bool changes = status != 4 && (!errorsOnly || status >= 2);
                // A delete stores status 3 at 0 ms and a pick stores status 1 at 321.5 ms, the
                // time change() sends by default. Example: status 2, errors only, delete gives
                // changes true, status 3, time 0; status 1, errors only keeps status 1 and the
                // fbFile time of record 1, 110 ms.
                const qint32 newStatus = !changes ? status : requested == 4 ? 3 : requested;
                const float newTime = !changes ? 110.0f : requested == 4 ? 0.0f : 321.5f;
                QTest::addRow("status %d, %s, %s", status, errorsOnly ? "errors only" : "all",
                              requested == 4 ? "delete" : "pick")
                    << fitted << status << errorsOnly << requested << changes << newStatus
                    << newTime;
            }
        }
    }
    // Without fitted times error-only editing is off.
    QTest::newRow("plain times, status 0, errors only, pick")
        << plain << 0 << true << 1 << true << 1 << 321.5f;
    // Under plain times even never-erroneous statuses 0 and 1 change with errors-only set, while
    // status 4 stays untouched either way.
    QTest::newRow("plain times, status 1, errors only, delete")
        << plain << 1 << true << 4 << true << 3 << 0.0f;
    QTest::newRow("plain times, status 4, delete") << plain << 4 << false << 4 << false << 4
                                                   << 110.0f;
    // The status is the word's low four bits.
    QTest::newRow("status 0x14, pick") << fitted << 0x14 << false << 1 << false << 0x14
                                       << 110.0f;
    // 0x14 has low bits 4, so its pick changes nothing; 0x12 has low bits 2, so it counts as
    // erroneous under error-only editing, and the pick stores a plain 1 with the high bits gone.
    QTest::newRow("status 0x12, errors only, pick") << fitted << 0x12 << true << 1 << true << 1
                                                    << 321.5f;
}

void TestKvFBSliceController::changeFirstBreak()
{
    QFETCH(int, type);
    QFETCH(qint32, status);
    QFETCH(bool, errorsOnly);
    QFETCH(int, requested);
    QFETCH(bool, changes);
    QFETCH(qint32, newStatus);
    QFETCH(float, newTime);
    // Record 1 carries the row's status between two records of status 0, so any change spilling to
    // a neighbour would show.
    Screen screen(fbFile({0, status, 0}), {0, 1, 2}, KvFBSliceController::FBType(type));
    screen.editErrorsOnly(errorsOnly);
    const KvFBDefine before = screen.stored(1);
    // x 2.7 reaches the second column, which shows record 1.
    screen.change({2.7f}, requested);

    const KvFBDefine after = screen.stored(1);
    QCOMPARE(after.status, newStatus);
    QCOMPARE(after.fb_time, newTime);
    QCOMPARE(screen.shown(1), after);
    QCOMPARE(screen.parser->hasChanged(), changes);
    // Copy the new record and put back the two fields allowed to change: any other field that
    // moved makes the comparison fail.
    KvFBDefine rest = after;
    rest.status = before.status;
    rest.fb_time = before.fb_time;
    QCOMPARE(rest, before);
    // Record 0 takes no part in the change, so it stays status 0 and its mark agrees with the
    // parser.
    QCOMPARE(screen.stored(0), screen.shown(0));
    QCOMPARE(screen.stored(0).status, 0);

    // What the parser holds reaches the file with sync, and nothing before.
    const auto onDisk = [&screen](int record) {
        KvFBDefine out;
        // A new parser reads the file itself, not the working state of the first parser.
        KvFBFileParser(screen.path).getFirstBreakInfo(record, out);
        return out;
    };
    // Before sync the file still holds the old record, even when the parser has taken the change.
    QCOMPARE(onDisk(1), before);
    if (changes) {
        QVERIFY(screen.parser->sync());
        QCOMPARE(onDisk(1), after);
    }
}

void TestKvFBSliceController::formerErrorsStayEditable()
{
    // Records of statuses 2, 0, 1 and 3 in columns 1 to 4, with error-only editing on from the
    // start.
    Screen screen(fbFile({2, 0, 1, 3}), {0, 1, 2, 3});
    screen.editErrorsOnly(true);
    // Record 0 is erroneous (status 2), so the delete is allowed and stores status 3 at 0 ms.
    screen.change({1}, 4);
    QCOMPARE(screen.stored(0).status, 3);
    QCOMPARE(screen.stored(0).fb_time, 0.0f);
    // Status 3 is still editable under error-only editing: the pick stores status 1 at 150 ms.
    screen.change({1}, 1, 150);
    QCOMPARE(screen.stored(0).status, 1);
    QCOMPARE(screen.stored(0).fb_time, 150.0f);
    // Marked as once erroneous, it may be picked again at status 1.
    screen.change({1}, 1, 175);
    // The third edit succeeds although record 0 now has status 1, because it was erroneous before.
    QCOMPARE(screen.stored(0).fb_time, 175.0f);
    // Never erroneous: left alone.
    screen.change({2, 3}, 1, 175);
    // Records 1 and 2 began at statuses 0 and 1, so they keep 110 and 120 ms.
    QCOMPARE(screen.stored(1).fb_time, 110.0f);
    QCOMPARE(screen.stored(2).fb_time, 120.0f);

    // A first break seen erroneous while every one could be edited keeps its mark.
    screen.editErrorsOnly(false);
    // Record 3 starts at status 3; picked while every record may be edited, it becomes status 1.
    screen.change({4}, 1, 200);
    QCOMPARE(screen.stored(3).status, 1);
    screen.editErrorsOnly(true);
    screen.change({4}, 1, 210);
    // The test expects record 3 to stay editable after error-only editing comes back on, although
    // its status is now 1.
    QCOMPARE(screen.stored(3).fb_time, 210.0f);
}

void TestKvFBSliceController::pointsOffTheScreenAreSkipped()
{
    Screen screen(fbFile({0, 0, 0}), {0, 1, 2});
    KvDisplayDefine display;
    // Three traces per screen: x 4.5 lies past column 3, x 40 far past, and NaN names no column,
    // so the parser records no change.
    display.trace_number_per_screen = 3;
    screen.slice->setDisplayDefine(display);
    screen.change({4.5f, 40.0f, std::numeric_limits<float>::quiet_NaN()}, 1);
    QVERIFY(!screen.parser->hasChanged());
    // A point without a time is no pick; a delete needs none.
    screen.slice->changeFirstBreak({QVector2D(1, 0), QVector2D(2, 0)}, {250.0}, 1, QRectF());
    // Two points but one time: only the first point picks, so record 0 takes 250 ms and record 1
    // keeps 110 ms.
    QCOMPARE(screen.stored(0).fb_time, 250.0f);
    QCOMPARE(screen.stored(1).fb_time, 110.0f);
    // A delete with an empty time list still deletes both crossed records, 1 and 2.
    screen.slice->changeFirstBreak({QVector2D(2, 0), QVector2D(3, 0)}, {}, 4, QRectF());
    QCOMPARE(screen.stored(1).status, 3);
    QCOMPARE(screen.stored(2).status, 3);
}

void TestKvFBSliceController::recordsBeyondAMillionGetErrorMarks()
{
    // A sparse file: records of zeros up to 1,000,005, which is erroneous.
    constexpr int Record = 1000005;
    // Only the header is written through KvFbFile; the records are laid out by hand so the file
    // reaches past a million records without building them in memory.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.fb"));
    KvFbFile header;
    header.fbNum = Record + 5;
    QVERIFY(header.write(path));
    KvFbRecord erroneous;
    erroneous.trace_no = Record + 1;
    erroneous.status = 2;
    erroneous.fb_time = 95;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // resize pads with zero bytes to 16 + 84 × 1,000,010 = 84,000,856 bytes.
        QVERIFY(file.resize(16 + 84LL * (Record + 5)));
        // The one erroneous record goes at 16 + 84 × 1,000,005 = 84,000,436, and bytes() must give
        // exactly 84 bytes for it.
        QVERIFY(file.seek(16 + 84LL * Record));
        QCOMPARE(file.write(erroneous.bytes()), qint64(84));
    }
    KvFBFileParser parser(path);
    KvFBSliceController slice(new KvSliceModel({Record}), KvFBSliceController::FittedTimes,
                              QStringLiteral("FirstBreakSlice"));
    slice.setParser(&parser);
    KvFitDisplayDefine fit;
    fit.edit_errorfb_only = true;
    slice.setFitDisplayDefine(fit);
    // Under error-only editing the status-2 record is deleted to status 3, then picked to status 1
    // at 130 ms.
    slice.changeFirstBreak({QVector2D(1, 0)}, {}, 4, QRectF());
    slice.changeFirstBreak({QVector2D(1, 0)}, {130.0}, 1, QRectF());
    // Now of status 1: only its error mark lets it change.
    slice.changeFirstBreak({QVector2D(1, 0)}, {140.0}, 1, QRectF());
    // A successful read of record 1,000,005 must show the last pick, 140 ms, proving its error
    // mark survived the earlier status changes.
    KvFBDefine record;
    QVERIFY(parser.getFirstBreakInfo(Record, record));
    QCOMPARE(record.status, 1);
    QCOMPARE(record.fb_time, 140.0f);
}

void TestKvFBSliceController::refusedChangesAreNotShown()
{
    Screen screen(fbFile({0, 1}), {0, 1});
    // The working copy of the file cannot be written, so the parser takes no change.
    const KvFileSizeLimit limit(64);
    // The limit of 64 bytes is below the file's 16 + 2 × 84 = 184 bytes and lasts for the rest of
    // the test.
    QVERIFY(limit.isSet());
    screen.change({1, 2}, 1);
    QVERIFY(!screen.parser->hasChanged());
    // Refused picks leave both marks as read: record 0 at 100 ms, record 1 at status 1 and 110 ms.
    QCOMPARE(screen.shown(0).fb_time, 100.0f);
    QCOMPARE(screen.shown(1).status, 1);
    QCOMPARE(screen.shown(1).fb_time, 110.0f);
}

void TestKvFBSliceController::rendersTheColoursOfTheStatuses()
{
    // Statuses 0 to 4 and 7 (no style of its own) at 100 ms, in columns 1 to 6.
    KvFbFile file = fbFile({0, 1, 2, 3, 4, 7});
    // All times at 100 ms so each mark lands on one pixel row; fbFile's spacing of 10 ms would
    // move them.
    for (KvFbRecord &record : file.records)
        record.fb_time = 100;
    // x from 0 to 7 over 700 pixels gives 100 pixels per column, and 0 to 200 ms over 400 pixels
    // puts 100 ms at row 200; column c then sits at x 100 × (c + 1).
    KvSectionPlot plot(0, 7, 0, 200);
    Screen screen(file, {0, 1, 2, 3, 4, 5});
    static_cast<KvSliceView *>(screen.slice->itemView())->attach(&plot);
    const QImage image = plot.render(QSize(700, 400));
    // The image is saved for inspection; the checks below read the in-memory copy.
    KvSectionPlot::save(image, QStringLiteral("first-break-statuses.png"));

    const QRgb green = qRgb(0, 255, 0);
    const QRgb violet = qRgb(150, 0, 255);
    const QRgb red = qRgb(255, 0, 0);
    // Status 0 and status 7 draw green, 1 violet, and 2, 3 and 4 red.
    const QVector<QRgb> expected{green, violet, red, red, red, green};
    // Status 4 lies at 0 ms, the others at 100 ms (row 200).
    const QVector<int> rows{200, 200, 200, 200, 0, 200};
    for (int c = 0; c < expected.size(); ++c) {
        // A 15×15 box around each mark, e.g. column 2 covers x 293 to 307 and y 193 to 207.
        const QRect box(100 * (c + 1) - 7, rows.at(c) - 7, 15, 15);
        const int marked = countColour(image, box, expected.at(c));
        // At least 9 pixels of the mark's colour, and none of the other two colours in the same
        // box.
        QVERIFY2(marked > 8, qPrintable(QString::number(c)));
        int other = 0;
        for (QRgb colour : {green, violet, red})
            other += colour == expected.at(c) ? 0 : countColour(image, box, colour);
        QCOMPARE(other, 0);
    }
    // Wider pen of status 4.
    const QRect fixed(500 - 7, 0, 15, 8);
    QVERIFY(countColour(image, fixed, red)
            > countColour(image, QRect(300 - 7, 200, 15, 8), red));
}

KV_TEST_MAIN(TestKvFBSliceController)
#include "TestKvFBSliceController.moc"
