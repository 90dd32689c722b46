/*
 * Checks the font substitutions the library registers so that family names asked for by the forms
 * resolve to faces installed on the test machine. The table is read back through
 * QFont::substitutes without calling install. Two more install calls must leave the list
 * unchanged, and a data-driven test compares the family QFontInfo actually resolves for each
 * requested name.
 */
#include "KvFontFallback.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvFontFallback : public QObject
{
    Q_OBJECT

private slots:
    void substitutesInstalledAtStart();
    void installTwiceChangesNothing();
    void namedFontsResolveToInstalledFaces_data();
    void namedFontsResolveToInstalledFaces();
};

void TestKvFontFallback::substitutesInstalledAtStart()
{
    // No call here: the library installed them when the application object was made.
    for (const auto &entry : KvFontFallback::table()) {
        // Each listed face only has to appear among the substitutes, compared case-insensitively.
        const QStringList substitutes = QFont::substitutes(entry.first);
        for (const QString &face : entry.second)
            QVERIFY2(substitutes.contains(face, Qt::CaseInsensitive),
                     qPrintable(entry.first + " -> " + face));
    }
}

void TestKvFontFallback::installTwiceChangesNothing()
{
    const QStringList before = QFont::substitutes(QStringLiteral("Segoe UI"));
    KvFontFallback::install();
    KvFontFallback::install();
    QCOMPARE(QFont::substitutes(QStringLiteral("Segoe UI")), before);
}

void TestKvFontFallback::namedFontsResolveToInstalledFaces_data()
{
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("expected");

    QTest::newRow("Segoe UI") << "Segoe UI" << "DejaVu Sans";
    QTest::newRow("MS Shell Dlg 2") << "MS Shell Dlg 2" << "DejaVu Sans";
    QTest::newRow("simsun") << "simsun" << "WenQuanYi Micro Hei";
    QTest::newRow("Microsoft YaHei UI") << "Microsoft YaHei UI" << "WenQuanYi Micro Hei";
}

void TestKvFontFallback::namedFontsResolveToInstalledFaces()
{
    QFETCH(QString, named);
    QFETCH(QString, expected);

    const QStringList families = QFontDatabase().families();
    // A row is skipped when the requested family is installed, since no substitution then happens,
    // or when the expected face is missing, since nothing could resolve to it.
    if (families.contains(named, Qt::CaseInsensitive))
        QSKIP("the named font itself is installed");
    if (!families.contains(expected))
        QSKIP("the fallback face is not installed (see tools/setup.sh)");
    QCOMPARE(QFontInfo(QFont(named, 10)).family(), expected);
}

KV_TEST_MAIN(TestKvFontFallback)
#include "TestKvFontFallback.moc"
