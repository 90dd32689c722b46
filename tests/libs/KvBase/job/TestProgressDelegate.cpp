/*
 * Checks that ProgressDelegate's size hint is always 120 by 20, both for a long name in column 0
 * and for an empty cell in column 1.
 */
#include "ProgressDelegate.h"

#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTest>

#include "KvTestRegistry.h"

class TestProgressDelegate : public QObject
{
    Q_OBJECT

private slots:
    void everyItemIs120By20();
};

void TestProgressDelegate::everyItemIs120By20()
{
    QStandardItemModel model(1, 2);
    model.setItem(0, 0, new QStandardItem(QStringLiteral("A much longer task name than fits")));
    ProgressDelegate delegate;
    QStyleOptionViewItem option;
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)), QSize(120, 20));
    QCOMPARE(delegate.sizeHint(option, model.index(0, 1)), QSize(120, 20));
}

KV_TEST_MAIN(TestProgressDelegate)
#include "TestProgressDelegate.moc"
