/*
 * Tests KvFBDefine as a plain value. A default object is all zero bytes and can be copied byte for
 * byte. operator== and != notice a change in each field tested, including the nested trace_id. -0
 * equals +0 in float fields, and a NaN makes a record unequal to its own copy, as floats compare
 * by value.
 */
#include "KvFBDefine.h"

#include <QTest>

#include <cstring>
#include <limits>
#include <type_traits>

#include "KvTestRegistry.h"

class TestKvFBDefine : public QObject
{
    Q_OBJECT

private slots:
    void defaultIsAllZero();
    void equality_data();
    void equality();
    void nanIsUnequalToItsCopy();
};

namespace {

using Change = void (*)(KvFBDefine &);

} // namespace

// Registers the function-pointer type so it can fill a QTest data column.
Q_DECLARE_METATYPE(Change)

void TestKvFBDefine::defaultIsAllZero()
{
    // The test compares raw bytes and assigns by copy, so the type must be trivially copyable.
    static_assert(std::is_trivially_copyable<KvFBDefine>::value, "copied byte for byte");
    const KvFBDefine fb;
    const char zeros[sizeof(KvFBDefine)] = {};
    QCOMPARE(std::memcmp(&fb, zeros, sizeof fb), 0);
    KvFBDefine copy;
    copy.fbid = 5;
    // Assigning the default back removes the changed fbid.
    copy = fb;
    QVERIFY(copy == fb);
}

void TestKvFBDefine::equality_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("equal");
    QTest::newRow("res_two") << Change([](KvFBDefine &f) { f.res_two = 1.0f; }) << false;
    QTest::newRow("res_one") << Change([](KvFBDefine &f) { f.res_one = 1.0f; }) << false;
    QTest::newRow("sr_t") << Change([](KvFBDefine &f) { f.sr_t = -1; }) << false;
    QTest::newRow("ref_t") << Change([](KvFBDefine &f) { f.ref_t = 1; }) << false;
    QTest::newRow("fbid") << Change([](KvFBDefine &f) { f.fbid = 1; }) << false;
    QTest::newRow("status") << Change([](KvFBDefine &f) { f.status = 2; }) << false;
    QTest::newRow("group_y") << Change([](KvFBDefine &f) { f.group_y = 1.0f; }) << false;
    QTest::newRow("identity trace_no")
        << Change([](KvFBDefine &f) { f.trace_id.trace_no = 1; }) << false;
    QTest::newRow("identity coor_scalar")
        << Change([](KvFBDefine &f) { f.trace_id.coor_scalar = 1; }) << false;
    // Float fields compare by value, so -0.0f equals the default +0.0f.
    QTest::newRow("fb_time -0 equals +0") << Change([](KvFBDefine &f) { f.fb_time = -0.0f; })
                                           << true;
    QTest::newRow("source_x -0 equals +0")
        << Change([](KvFBDefine &f) { f.source_x = -0.0f; }) << true;
}

void TestKvFBDefine::equality()
{
    QFETCH(Change, change);
    QFETCH(bool, equal);
    const KvFBDefine base;
    KvFBDefine other;
    change(other);
    QCOMPARE(other == base, equal);
    QCOMPARE(other != base, !equal);
}

void TestKvFBDefine::nanIsUnequalToItsCopy()
{
    KvFBDefine fb;
    // NaN compares unequal to itself, so a copy with a NaN time is unequal to its source.
    fb.fb_time = std::numeric_limits<float>::quiet_NaN();
    const KvFBDefine copy = fb;
    QVERIFY(!(copy == fb));
    QVERIFY(copy != fb);
}

KV_TEST_MAIN(TestKvFBDefine)
#include "TestKvFBDefine.moc"
