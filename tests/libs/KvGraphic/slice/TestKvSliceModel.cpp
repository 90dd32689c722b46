/*
 * Checks that KvSliceModel emits dataChanged only when setIndexes gets a list unequal to the one
 * it holds, with order counting and an empty list differing from a filled one. It also checks that
 * delete times are stored without emitting dataChanged or modelModified.
 */
#include "KvSliceModel.h"
#include "KvTestRegistry.h"

#include <QSignalSpy>
#include <QTest>

class TestKvSliceModel : public QObject
{
    Q_OBJECT

private slots:
    void announcesOnlyADifferentIndexList();
    void keepsDelTimesSilently();
};

void TestKvSliceModel::announcesOnlyADifferentIndexList()
{
    KvSliceModel model({3, 4});
    QSignalSpy changed(&model, &KvSliceModel::dataChanged);
    // Equal to the constructor's list, so no signal.
    model.setIndexes({3, 4});
    QCOMPARE(changed.count(), 0);
    // Same values reordered, so one signal.
    model.setIndexes({4, 3});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.indexes(), (QVector<int>{4, 3}));
    model.setIndexes({});
    QCOMPARE(changed.count(), 2);
    QVERIFY(model.indexes().isEmpty());
}

void TestKvSliceModel::keepsDelTimesSilently()
{
    KvSliceModel model({});
    QSignalSpy changed(&model, &KvSliceModel::dataChanged);
    QSignalSpy modified(&model, &KvSliceModel::modelModified);
    model.setDelTimes({1.5f, 2.5f});
    QCOMPARE(model.delTimes(), (QVector<float>{1.5f, 2.5f}));
    QCOMPARE(changed.count() + modified.count(), 0);
}

KV_TEST_MAIN(TestKvSliceModel)
#include "TestKvSliceModel.moc"
