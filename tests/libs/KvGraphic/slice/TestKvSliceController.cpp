/*
 * Checks KvSliceController through CountingSlice, a subclass whose two hooks only count their
 * calls, so each test can tell how many setter calls the controller took as a change. The tests
 * cover the view and model built from the title, and a parser that the controller refers to but
 * does not delete, and that reads as null once its owner deletes it. They also cover offset lists,
 * which count as new only when they differ element by element, in order.
 */
#include "KvIndexFileParser.h"
#include "KvSliceController.h"
#include "KvSliceModel.h"
#include "KvSliceView.h"
#include "KvTestRegistry.h"

#include <QPointer>
#include <QTest>

#include <limits>

namespace {

// Counts its hooks.
class CountingSlice : public KvSliceController
{
public:
    // The controller gets a fresh model with no indexes; hasASliceView expects sliceModel() and
    // itemModel() to return it.
    CountingSlice()
        : KvSliceController(new KvSliceModel({}), QStringLiteral("slice"))
    {
    }

    // Raised by parserChanged(); a setParser call with the parser already held must leave it
    // alone.
    int parserChanges = 0;
    // Raised by offsetsChanged(); it should match the number of setOffsets calls whose list
    // differs from the one held.
    int offsetChanges = 0;

protected:
    void parserChanged() override { ++parserChanges; }
    void offsetsChanged() override { ++offsetChanges; }
};

} // namespace

class TestKvSliceController : public QObject
{
    Q_OBJECT

private slots:
    void hasASliceView();
    void takesAnotherParserWithoutDeletingTheFormer();
    void seesAParserDeletedByItsOwnerAsGone();
    void takesOnlyDifferentOffsets();
};

void TestKvSliceController::hasASliceView()
{
    CountingSlice slice;
    auto *view = dynamic_cast<KvSliceView *>(slice.itemView());
    QVERIFY(view);
    QCOMPARE(slice.itemView(), view);
    QCOMPARE(view->title().text(), QStringLiteral("slice"));
    QCOMPARE(slice.text(), QStringLiteral("slice"));
    QVERIFY(slice.sliceModel());
    QCOMPARE(slice.itemModel(), slice.sliceModel());
}

void TestKvSliceController::takesAnotherParserWithoutDeletingTheFormer()
{
    KvIndexFileParser first(QStringLiteral("first.index"));
    KvIndexFileParser second(QStringLiteral("second.index"));
    QPointer<KvIndexFileParser> firstAlive(&first);
    CountingSlice slice;
    slice.setParser(&first);
    // Handing over the same parser again must not run the hook, so the count stays at 1.
    slice.setParser(&first);
    QCOMPARE(slice.parserChanges, 1);
    QCOMPARE(slice.parser(), &first);
    // The scene owns its parsers; the slice only looks at them.
    slice.setParser(&second);
    QCOMPARE(slice.parserChanges, 2);
    QCOMPARE(slice.parser(), &second);
    // The QPointer would read null had setParser deleted the first parser.
    QVERIFY(firstAlive);
    slice.setParser(nullptr);
    QCOMPARE(slice.parserChanges, 3);
    QVERIFY(!slice.parser());
}

void TestKvSliceController::seesAParserDeletedByItsOwnerAsGone()
{
    CountingSlice slice;
    auto *parser = new KvIndexFileParser(QStringLiteral("gone.index"));
    slice.setParser(parser);
    // Deleted by its owner, the parser must read as null, so the controller has to notice the
    // deletion rather than hand back the old address.
    delete parser;
    QVERIFY(!slice.parser());
}

void TestKvSliceController::takesOnlyDifferentOffsets()
{
    CountingSlice slice;
    // An empty list matches the offsets a new controller holds, so no hook runs.
    slice.setOffsets({});
    QCOMPARE(slice.offsetChanges, 0);
    slice.setOffsets({1, 2});
    slice.setOffsets({1, 2});
    QCOMPARE(slice.offsetChanges, 1);
    // The same values in another order count as a change.
    slice.setOffsets({2, 1});
    QCOMPARE(slice.offsetChanges, 2);
    QCOMPARE(slice.offsets(), (QVector<float>{2, 1}));
    // No number equals itself: such a list always counts as new.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    slice.setOffsets({nan});
    slice.setOffsets({nan});
    QCOMPARE(slice.offsetChanges, 4);
}

KV_TEST_MAIN(TestKvSliceController)
#include "TestKvSliceController.moc"
