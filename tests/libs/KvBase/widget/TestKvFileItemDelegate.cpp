/*
 * Checks that the list delegate paints the text of a row red when its path names no existing file,
 * and that it judges this again on every paint. A temporary folder holds one real file and one
 * name that is never created. The view is shown, its viewport is grabbed, and red pixels are
 * counted inside each row's rectangle. The real file is then removed and the viewport grabbed
 * again, so a delegate that remembered an earlier answer would fail.
 */
#include "KvFileItemDelegate.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListView>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvFileItemDelegate : public QObject
{
    Q_OBJECT

private slots:
    void missingFilesAreDrawnRed();
};

namespace {

// Pixels of the row's text drawn in red.
int redPixels(const QImage &image, const QRect &row)
{
    int count = 0;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left(); x <= row.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // A pixel counts only when its red channel is strong and green and blue are weak. So
            // (200, 40, 40) counts, but black text (0, 0, 0) and grey do not.
            if (colour.red() > 150 && colour.green() < 90 && colour.blue() < 90)
                ++count;
        }
    }
    return count;
}

} // namespace

void TestKvFileItemDelegate::missingFilesAreDrawnRed()
{
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("present.sgy"));
    QFile file(present);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString missing = dir.filePath(QStringLiteral("missing.sgy"));

    QStringListModel model({present, missing});
    QListView view;
    KvFileItemDelegate delegate;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    view.resize(600, 120);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QRect first = view.visualRect(model.index(0));
    const QRect second = view.visualRect(model.index(1));

    // grab() paints the viewport afresh, so every grab runs the delegate's paint again.
    QImage image = view.viewport()->grab().toImage();
    QCOMPARE(redPixels(image, first), 0);
    // Requiring more than 20 pixels rather than one asks for text drawn in red, not a few stray
    // pixels.
    QVERIFY(redPixels(image, second) > 20);

    // The check runs at every repaint: a file that goes away turns red.
    QVERIFY(QFile::remove(present));
    image = view.viewport()->grab().toImage();
    QVERIFY(redPixels(image, first) > 20);
    const QString artifacts = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QDir().mkpath(artifacts);
    // The save's result is not checked, so the test passes even when no image is written.
    image.save(artifacts + QStringLiteral("/KvFileItemDelegate-missing.png"));
}

KV_TEST_MAIN(TestKvFileItemDelegate)
#include "TestKvFileItemDelegate.moc"
