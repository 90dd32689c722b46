/*
 * Tests KvAbstractFileParser through CountingParser, which counts calls to the protected
 * fileNameChanged hook. Setting the same name does not call it, while a name differing only in
 * letter case does, and so does clearing it to a null string. The name given to the constructor
 * calls nothing. notifyChanged emits dataChanged once, and the second constructor argument becomes
 * the QObject parent.
 */
#include "KvAbstractFileParser.h"

#include <QSignalSpy>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvAbstractFileParser : public QObject
{
    Q_OBJECT

private slots:
    void onlyAnotherNameCountsAsAChange();
    void notifyChangedEmitsDataChanged();
};

namespace {

class CountingParser : public KvAbstractFileParser
{
public:
    using KvAbstractFileParser::KvAbstractFileParser;
    int changes = 0;

protected:
    void fileNameChanged() override { ++changes; }
};

} // namespace

void TestKvAbstractFileParser::onlyAnotherNameCountsAsAChange()
{
    CountingParser parser(QStringLiteral("/data/a.sgy"));
    QCOMPARE(parser.fileName(), QStringLiteral("/data/a.sgy"));
    QCOMPARE(parser.changes, 0);
    parser.setFileName(QStringLiteral("/data/a.sgy"));
    QCOMPARE(parser.changes, 0);
    // Names are compared with case, so "A.sgy" counts as another name.
    parser.setFileName(QStringLiteral("/data/A.sgy"));
    QCOMPARE(parser.changes, 1);
    QCOMPARE(parser.fileName(), QStringLiteral("/data/A.sgy"));
    parser.setFileName(QString());
    QCOMPARE(parser.changes, 2);
}

void TestKvAbstractFileParser::notifyChangedEmitsDataChanged()
{
    CountingParser parser(QString(), this);
    QCOMPARE(parser.parent(), this);
    QSignalSpy changed(&parser, &KvAbstractFileParser::dataChanged);
    parser.notifyChanged();
    QCOMPARE(changed.count(), 1);
}

KV_TEST_MAIN(TestKvAbstractFileParser)
#include "TestKvAbstractFileParser.moc"
