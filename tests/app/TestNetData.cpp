/*
 * Checks NetData's conversion between its JSON text and its map of string values. mergeValues
 * parses the text as a JSON object, adds each value whose name is not already a member, and
 * rewrites the text in a tab-indented layout. readValues fills the map from the text's members.
 * The round trip shows that a merged text reads back to the same map.
 */
#include "NetData.h"

#include <QTest>

#include "KvTestRegistry.h"

using Values = QMap<QString, QString>;

class TestNetData : public QObject
{
    Q_OBJECT

private slots:
    void mergeValues_data();
    void mergeValues();
    void readValues_data();
    void readValues();
    void roundTrip();
};

void TestNetData::mergeValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("expected");

    // With no text, the result is an object holding just the values, one member per line, with a
    // tab before each name and after each colon.
    QTest::newRow("heartbeat") << QString() << Values{{"beat", "BEAT"}}
                               << "{\n\t\"beat\":\t\"BEAT\"\n}";
    QTest::newRow("nothing to merge") << QString() << Values() << "{\n}";
    // The text's "command" is kept over the value of that name. The text's members stay first and
    // in their order, followed by values not yet present.
    QTest::newRow("members of the text win")
        << "{\"command\": \"open\", \"n\": 3}" << Values{{"command", "close"}, {"id", "7"}}
        << "{\n\t\"command\":\t\"open\",\n\t\"n\":\t3,\n\t\"id\":\t\"7\"\n}";
    QTest::newRow("names are case-sensitive") << "{\"a\": \"1\"}" << Values{{"A", "2"}}
                                              << "{\n\t\"a\":\t\"1\",\n\t\"A\":\t\"2\"\n}";
    // Text that does not parse, or that parses to something other than an object, is dropped
    // entirely and only the values remain.
    QTest::newRow("text that does not parse") << "{\"a\": " << Values{{"b", "2"}}
                                              << "{\n\t\"b\":\t\"2\"\n}";
    QTest::newRow("text that is no object") << "[1, 2]" << Values{{"b", "2"}}
                                            << "{\n\t\"b\":\t\"2\"\n}";
    // Quotes and line breaks in a value are written with JSON escapes.
    QTest::newRow("quotes and line breaks escaped") << QString() << Values{{"q", "say \"hi\"\n"}}
                                                    << "{\n\t\"q\":\t\"say \\\"hi\\\"\\n\"\n}";
}

void TestNetData::mergeValues()
{
    QFETCH(QString, text);
    QFETCH(Values, values);
    QFETCH(QString, expected);

    NetData message;
    message.text = text;
    message.values = values;
    message.mergeValues();
    QCOMPARE(message.text, expected);
}

void TestNetData::readValues_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Values>("expected");

    QTest::newRow("strings") << QByteArray("{\"beat\": \"BEAT\", \"command\": \"x\"}")
                             << Values{{"beat", "BEAT"}, {"command", "x"}};
    // Numbers, booleans, arrays and nested objects become empty strings, so a member's name is
    // kept even when its value is not a string.
    QTest::newRow("other members are empty")
        << QByteArray("{\"n\": 3, \"on\": true, \"list\": [1], \"inner\": {\"a\": \"b\"}}")
        << Values{{"n", ""}, {"on", ""}, {"list", ""}, {"inner", ""}};
    QTest::newRow("utf-8") << QByteArray("{\"\xe5\x90\x8d\": \"\xe5\x9c\xb0\xe9\x9c\x87\"}")
                           << Values{{QString::fromUtf8("\xe5\x90\x8d"),
                                      QString::fromUtf8("\xe5\x9c\xb0\xe9\x9c\x87")}};
    // A JSON string, non-JSON text and empty text all leave the map empty.
    QTest::newRow("no object") << QByteArray("\"BEAT\"") << Values();
    QTest::newRow("not json") << QByteArray("beat=BEAT") << Values();
    QTest::newRow("empty") << QByteArray() << Values();
}

void TestNetData::readValues()
{
    QFETCH(QByteArray, text);
    QFETCH(Values, expected);

    NetData message;
    message.text = QString::fromUtf8(text);
    message.readValues();
    QCOMPARE(message.values, expected);
}

void TestNetData::roundTrip()
{
    NetData sent;
    // The non-ASCII file name checks that UTF-8 text survives both the merge and the read.
    sent.values = {{"command", "pick"}, {"file", QString::fromUtf8("测线 1.sgy")}};
    sent.mergeValues();

    NetData received;
    received.text = sent.text;
    received.readValues();
    QCOMPARE(received.values, sent.values);
}

KV_TEST_MAIN(TestNetData)
#include "TestNetData.moc"
