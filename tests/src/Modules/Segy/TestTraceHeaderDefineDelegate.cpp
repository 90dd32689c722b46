/*
 * Checks that TraceHeaderDefineDelegate paints a column's text red when its bit in the shared
 * QBitArray is cleared and dark when it is set. A 2x3 table of "8888" cells is shown with the
 * delegate, the viewport is grabbed, and each cell's pixels are counted as red or near-black ink.
 * The bit is then set and the viewport repainted, and the cell must show no red, so the test
 * checks that the delegate reads the array through the pointer it was given.
 */
#include "TraceHeaderDefineDelegate.h"

#include <QBitArray>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "KvTestRegistry.h"

namespace {

struct Inks
{
    int red = 0;
    int black = 0;
};

// Counts a pixel as red when red is above 180 and green and blue are below 90, and as black when
// all three are below 90. The white background and light anti-aliased pixels count as neither, so
// a cell needs solid ink of a class to register it.
Inks inks(const QImage &picture, const QRect &cell)
{
    Inks found;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            if (colour.red() > 180 && colour.green() < 90 && colour.blue() < 90)
                ++found.red;
            else if (colour.red() < 90 && colour.green() < 90 && colour.blue() < 90)
                ++found.black;
        }
    }
    return found;
}

} // namespace

class TestTraceHeaderDefineDelegate : public QObject
{
    Q_OBJECT

private slots:
    void columnsFollowTheirFlags();
};

void TestTraceHeaderDefineDelegate::columnsFollowTheirFlags()
{
    // Bits 0 and 2 are set and bit 1 is cleared, so column 1 is expected to be red and columns 0
    // and 2 black.
    QBitArray flags(3, true);
    flags.clearBit(1);
    QStandardItemModel model(2, 3);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column)
            model.setItem(row, column, new QStandardItem(QStringLiteral("8888")));
    }
    QTableView view;
    view.setModel(&model);
    view.setItemDelegate(new TraceHeaderDefineDelegate(&flags, &view));
    view.resize(400, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QImage picture = view.viewport()->grab().toImage();
    for (int column = 0; column < 3; ++column) {
        const Inks cell = inks(picture, view.visualRect(model.index(0, column)));
        QVERIFY2(column == 1 ? cell.red > 0 && cell.black == 0 : cell.black > 0 && cell.red == 0,
                 qPrintable(QStringLiteral("column %1").arg(column)));
    }

    // The delegate reads the flags as they are at each paint.
    flags.setBit(1);
    view.viewport()->update();
    picture = view.viewport()->grab().toImage();
    QCOMPARE(inks(picture, view.visualRect(model.index(1, 1))).red, 0);
}

KV_TEST_MAIN(TestTraceHeaderDefineDelegate)
#include "TestTraceHeaderDefineDelegate.moc"
