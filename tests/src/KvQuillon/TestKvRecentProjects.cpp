/*
 * Checks KvRecentProjects, which keeps the names of recently closed projects as one text setting.
 * split and join convert between that text and a list of names, using "|" as the separator and a
 * back-slash to escape it. withClosed puts a closed name at the front and keeps at most five
 * names, and existing and withoutEmpty filter a list. storedAsText logs into a fresh test database
 * and checks that write stores the joined text in global_settings and that read splits it back.
 */
#include "KvQuillonTestSupport.h"
#include "KvRecentProjects.h"
#include "KvTestDatabase.h"
#include "KvUserDefineNode.h"

#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace Support = KvQuillonTestSupport;

class TestKvRecentProjects : public QObject
{
    Q_OBJECT

private slots:
    void split_data();
    void split();
    void join_data();
    void join();
    void withClosed_data();
    void withClosed();
    void existingIsExact();
    void storedAsText();

private:
    QVariant stored(const KvTestDatabase &database) const;
};

// Reads the raw setting for user 1 straight from the table, without going through
// KvRecentProjects, so the stored form itself is what gets compared.
QVariant TestKvRecentProjects::stored(const KvTestDatabase &database) const
{
    return database.value(QStringLiteral("select value from global_settings"
                                         " where user_id=1 and name='recentFileList'"));
}

void TestKvRecentProjects::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("two") << "A|B" << QStringList{"A", "B"};
    // Empty parts are kept: "A||B|" yields four names, the last one coming after the trailing
    // separator.
    QTest::newRow("empty parts kept") << "A||B|" << QStringList{"A", "", "B", ""};
    // An empty text yields one empty name, not an empty list.
    QTest::newRow("nothing") << "" << QStringList{""};
    QTest::newRow("escaped separator") << "North\\|South|B" << QStringList{"North|South", "B"};
    // The text holds two back-slashes; the first escapes the second, so the "|" after them still
    // splits, giving "a\" and "b".
    QTest::newRow("escaped back-slash") << "a\\\\|b" << QStringList{"a\\", "b"};
    // A back-slash before anything but "|" or another back-slash is kept as it is, also at the
    // very end of the text.
    QTest::newRow("lone back-slash") << "C:\\x|y\\" << QStringList{"C:\\x", "y\\"};
    QTest::newRow("blanks and case") << " a |A" << QStringList{" a ", "A"};
}

void TestKvRecentProjects::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    QCOMPARE(KvRecentProjects::split(text), names);
}

void TestKvRecentProjects::join_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << QStringList{"A", "B"} << "A|B";
    QTest::newRow("one") << QStringList{"Line 7"} << "Line 7";
    QTest::newRow("separator in a name") << QStringList{"North|South", "B"} << "North\\|South|B";
    QTest::newRow("back-slash in a name") << QStringList{"a\\b"} << "a\\\\b";
    // "|" becomes "\|" and "\" becomes "\\", then the two are joined by a plain "|".
    QTest::newRow("both, at the ends") << QStringList{"|", "\\"} << "\\||\\\\";
    QTest::newRow("no letters") << QStringList{"---", "测线", "R&D"} << "---|测线|R&D";
}

void TestKvRecentProjects::join()
{
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    QCOMPARE(KvRecentProjects::join(names), text);
    // Every name reads back whole.
    QCOMPARE(KvRecentProjects::split(text), names);
}

void TestKvRecentProjects::withClosed_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("closed");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("into nothing") << QStringList{} << "A" << QStringList{"A"};
    QTest::newRow("moves to the front") << QStringList{"B", "A"} << "A" << QStringList{"A", "B"};
    // Every copy of the closed name is removed before it is put at the front, so the result holds
    // no duplicate of it.
    QTest::newRow("every copy goes") << QStringList{"A", "B", "A"} << "A"
                                     << QStringList{"A", "B"};
    // Names are compared case-sensitively, so "a" stays beside "A".
    QTest::newRow("case counts") << QStringList{"a"} << "A" << QStringList{"A", "a"};
    QTest::newRow("five kept") << QStringList{"E", "D", "C", "B", "A"} << "F"
                               << QStringList{"F", "E", "D", "C", "B"};
    // The list is capped at five: the new name plus the first four old ones, so 5, 6 and 7 drop
    // off the end.
    QTest::newRow("long list cut") << QStringList{"1", "2", "3", "4", "5", "6", "7"} << "8"
                                   << QStringList{"8", "1", "2", "3", "4"};
}

void TestKvRecentProjects::withClosed()
{
    QFETCH(QStringList, names);
    QFETCH(QString, closed);
    QFETCH(QStringList, expected);
    QCOMPARE(KvRecentProjects::withClosed(names, closed), expected);
}

void TestKvRecentProjects::existingIsExact()
{
    // Keeps the names found exactly in the second list, in their order and with repeats: "a" fails
    // on case, "B " on the blank and "" on both.
    QCOMPARE(KvRecentProjects::existing({"A", "a", "", "B ", "C", "A"}, {"A", "B", "C"}),
             (QStringList{"A", "C", "A"}));
    // Only empty strings go; a single blank counts as a name.
    QCOMPARE(KvRecentProjects::withoutEmpty({"", "A", "", " "}), (QStringList{"A", " "}));
}

void TestKvRecentProjects::storedAsText()
{
    // read and write go through the logged-in user's settings, so the login must come before them;
    // the fresh database holds no list yet.
    Support::startBaseLibrary();
    KvTestDatabase database;
    QVERIFY(database.isReady());
    QVERIFY(KvUserDefineNode::instance().login(database.path()));
    QCOMPARE(KvRecentProjects::key(), QStringLiteral("recentFileList"));
    QCOMPARE(KvRecentProjects::read(), QStringList());

    // Two or more names: the joined text, never a list value (which would be stored empty).
    QVERIFY(KvRecentProjects::write({"A", "B|C"}));
    QCOMPARE(stored(database), QVariant(QStringLiteral("A|B\\|C")));
    QCOMPARE(database.value(QStringLiteral("select typeof(value) from global_settings"
                                           " where name='recentFileList'")),
             QVariant(QStringLiteral("text")));
    QCOMPARE(KvRecentProjects::read(), (QStringList{"A", "B|C"}));

    // Writing an empty list leaves no valid stored value, and read then gives an empty list rather
    // than one empty name.
    QVERIFY(KvRecentProjects::write({}));
    QVERIFY(!stored(database).isValid());
    QCOMPARE(KvRecentProjects::read(), QStringList());
    KvTestDatabase::endSession();
}

KV_TEST_MAIN(TestKvRecentProjects)
#include "TestKvRecentProjects.moc"
