/*
 * Checks that a KvFBModel built from a first-break record hands the same record back, and emits
 * dataChanged only when setDefine receives a record that compares different: setting an equal
 * record again emits nothing, while a changed status emits once.
 */
#include "KvFBModel.h"
#include "KvTestRegistry.h"

#include <QSignalSpy>
#include <QTest>

class TestKvFBModel : public QObject
{
    Q_OBJECT

private slots:
    void announcesOnlyAnotherRecord();
};

void TestKvFBModel::announcesOnlyAnotherRecord()
{
    KvFBDefine record;
    record.fb_time = 120.5f;
    KvFBModel model(record);
    QCOMPARE(model.define(), record);
    QSignalSpy changed(&model, &KvFBModel::dataChanged);
    model.setDefine(record);
    QCOMPARE(changed.count(), 0);
    record.status = 2;
    model.setDefine(record);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.define().status, 2);
}

KV_TEST_MAIN(TestKvFBModel)
#include "TestKvFBModel.moc"
