/*
 * Tests the KvViewProperties helpers, which read, write and mark properties of a view QObject by
 * name. The local Holder has three declared properties: a writable define whose setter counts its
 * calls, a define with no setter, and a QString property under a define's name. The tests check
 * four things: reads fall back to a default-constructed define when the object is null, the name
 * is missing or the type does not convert; writes skip equal values and report refused ones; plain
 * QObjects take defines as dynamic properties; and unread marks are kept per name.
 */
#include "KvDisplayDefine.h"
#include "KvFitDisplayDefine.h"
#include "KvViewProperties.h"

#include <QTest>

#include "KvTestRegistry.h"

namespace {

//! A view's define properties: one that counts its writes, one that cannot be written and
//! one of a type that does not convert.
class Holder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(KvDisplayDefine DisplayDefine READ display WRITE setDisplay)
    Q_PROPERTY(KvFitDisplayDefine FitDisplayDefine READ fit)
    Q_PROPERTY(QString TraceHeaderDefine READ header)

public:
    KvDisplayDefine display() const { return m_display; }
    void setDisplay(const KvDisplayDefine &define)
    {
        // The count lets the tests tell whether a write reached the setter or was skipped as
        // equal.
        ++writes;
        m_display = define;
    }
    KvFitDisplayDefine fit() const { return m_fit; }
    QString header() const { return QStringLiteral("no define"); }

    int writes = 0;

private:
    KvDisplayDefine m_display;
    KvFitDisplayDefine m_fit;
};

} // namespace

class TestKvViewProperties : public QObject
{
    Q_OBJECT

private slots:
    void readConvertsOrFallsBack();
    void equalValueIsNotWritten();
    void refusedWriteIsReported();
    void dynamicPropertiesCount();
    void unreadMarksPerDefine();
};

void TestKvViewProperties::readConvertsOrFallsBack()
{
    Holder holder;
    KvDisplayDefine define;
    define.overlap_number = 9;
    holder.setDisplay(define);
    QCOMPARE(KvViewProperties::read<KvDisplayDefine>(&holder, "DisplayDefine"), define);
    QVERIFY(KvViewProperties::has(&holder, "TraceHeaderDefine"));
    // The property exists, so has is true, but its QString does not convert, so read returns a
    // default KvDisplayDefine instead of failing.
    QCOMPARE(KvViewProperties::read<KvDisplayDefine>(&holder, "TraceHeaderDefine"),
             KvDisplayDefine());
    QVERIFY(!KvViewProperties::has(&holder, "Missing"));
    // A null object has no property of any name, and reading from it gives the default define.
    QVERIFY(!KvViewProperties::has(nullptr, "DisplayDefine"));
    QCOMPARE(KvViewProperties::read<KvFitDisplayDefine>(nullptr, "FitDisplayDefine"),
             KvFitDisplayDefine());
}

void TestKvViewProperties::equalValueIsNotWritten()
{
    Holder holder;
    KvDisplayDefine define;
    // A default define equals the held default one, so write reports success without calling the
    // setter.
    QVERIFY(KvViewProperties::write(&holder, "DisplayDefine", define));
    QCOMPARE(holder.writes, 0);
    define.amplitude_gain = 2.0f;
    // amplitude_gain 2.0 differs from the held value, so the setter runs once; writing the same
    // define again leaves the count at 1.
    QVERIFY(KvViewProperties::write(&holder, "DisplayDefine", define));
    QCOMPARE(holder.writes, 1);
    QVERIFY(KvViewProperties::write(&holder, "DisplayDefine", define));
    QCOMPARE(holder.writes, 1);
}

void TestKvViewProperties::refusedWriteIsReported()
{
    Holder holder;
    KvFitDisplayDefine define;
    define.pick_editable = true;
    // The warning must match exactly and names the object's class and the property it refused.
    QTest::ignoreMessage(QtWarningMsg, "The view Holder did not take its FitDisplayDefine.");
    QVERIFY(!KvViewProperties::write(&holder, "FitDisplayDefine", define));
    // The read-only property keeps its default, so pick_editable stays false.
    QVERIFY(!holder.fit().pick_editable);
    QVERIFY(!KvViewProperties::write(static_cast<QObject *>(nullptr), "DisplayDefine",
                                     KvDisplayDefine()));
}

void TestKvViewProperties::dynamicPropertiesCount()
{
    QObject view;
    KvFitDisplayDefine define;
    define.pick_style = 2;
    // A plain QObject declares nothing, so the define is stored as a dynamic property and read
    // back equal.
    QVERIFY(KvViewProperties::write(&view, "FitDisplayDefine", define));
    QCOMPARE(KvViewProperties::read<KvFitDisplayDefine>(&view, "FitDisplayDefine"), define);
    // writeValue stores a plain value under the given name, seen here through QObject::property.
    QVERIFY(KvViewProperties::writeValue(&view, "FBVisible", true));
    QCOMPARE(view.property("FBVisible"), QVariant(true));
}

void TestKvViewProperties::unreadMarksPerDefine()
{
    QObject view;
    QVERIFY(!KvViewProperties::isUnread(&view, "DisplayDefine"));
    KvViewProperties::setUnread(&view, "DisplayDefine", true);
    KvViewProperties::setUnread(&view, "TraceHeaderDefine", true);
    // Marking a name twice needs only one clear below, so marks are on or off, not counted.
    KvViewProperties::setUnread(&view, "TraceHeaderDefine", true);
    QVERIFY(KvViewProperties::isUnread(&view, "DisplayDefine"));
    // Marks are per name: marking two defines leaves a third unmarked.
    QVERIFY(!KvViewProperties::isUnread(&view, "FitDisplayDefine"));
    KvViewProperties::setUnread(&view, "DisplayDefine", false);
    QVERIFY(!KvViewProperties::isUnread(&view, "DisplayDefine"));
    QVERIFY(KvViewProperties::isUnread(&view, "TraceHeaderDefine"));
    // A mark is no define: the view still has none.
    QVERIFY(!KvViewProperties::has(&view, "TraceHeaderDefine"));
    KvViewProperties::setUnread(&view, "TraceHeaderDefine", false);
    // With both marks cleared, the plain QObject is left with no dynamic property at all.
    QVERIFY(view.dynamicPropertyNames().isEmpty());
    QVERIFY(!KvViewProperties::isUnread(nullptr, "DisplayDefine"));
}

KV_TEST_MAIN(TestKvViewProperties)
#include "TestKvViewProperties.moc"
