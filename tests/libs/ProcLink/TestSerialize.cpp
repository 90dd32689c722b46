/*
 * Tests the Serialize functions that turn an InvokeRequest or a return value into JSON text and
 * back, and the line framing around that text. The helpers wrap QVariants as QGenericArgument and
 * QGenericReturnArgument pointing into each variant's own storage, so a variant must outlive the
 * request built from it, and decodeReply writes straight into the test's QVariant. Most tests are
 * data-driven and compare exact text, so member order and number format are part of what is
 * checked. Decoding failures are read from the exception text that decodeRequest throws.
 */
#include "InvokeRequest.h"
#include "KvTestRegistry.h"
#include "Serialize.h"

#include <QStringList>
#include <QTest>
#include <QVariant>

#include <exception>

namespace {

// Points at the variant's own storage under its type name; an invalid variant becomes an empty
// argument, which ends the encoded list.
QGenericArgument argOf(const QVariant &value)
{
    return value.isValid() ? QGenericArgument(value.typeName(), value.constData()) : QGenericArgument();
}

// Uses the variant's writable storage, so a decoded value lands in the caller's QVariant; an
// invalid variant gives an empty return argument, meaning the caller wants no value.
QGenericReturnArgument retOf(QVariant &value)
{
    return value.isValid() ? QGenericReturnArgument(value.typeName(), value.data())
                           : QGenericReturnArgument();
}

// ret is taken by reference because the request keeps a pointer into it; args fill val from index
// 0 in order.
InvokeRequest requestOf(const QString &objectName, const QString &member, QVariant &ret,
                        const QVariantList &args)
{
    InvokeRequest request(objectName, member, retOf(ret));
    for (int i = 0; i < args.size(); ++i)
        request.val[i] = argOf(args.at(i));
    return request;
}

// Returns the exception's what() text, or an empty string when decodeRequest throws nothing.
QString decodeFailure(const QString &text)
{
    InvokeRequest request;
    try {
        Serialize::decodeRequest(request, text);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

} // namespace

class TestSerialize : public QObject
{
    Q_OBJECT

private slots:
    void encodeRequest_data();
    void encodeRequest();
    void unwritableValuesRefuseTheCall_data();
    void unwritableValuesRefuseTheCall();
    void encodeReply_data();
    void encodeReply();
    void withId_data();
    void withId();
    void decodeRequestValues();
    void decodeRequestFailures_data();
    void decodeRequestFailures();
    void decodeReply_data();
    void decodeReply();
    void framing_data();
    void framing();
    void unframing_data();
    void unframing();
};

void TestSerialize::encodeRequest_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("ret");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("expected");

    QTest::newRow("language call") << "translator" << "LanguageChange" << QVariant()
        << QVariantList{QStringLiteral("English")}
        << R"({"command":"invokeMethod","objectName":"translator","member":"LanguageChange","val0":{"name":"QString","data":"English"}})";
    QTest::newRow("int return and two ints") << "calc" << "add" << QVariant(7) << QVariantList{2, 3}
        << R"({"command":"invokeMethod","objectName":"calc","member":"add","ret":{"name":"int","data":7},"val0":{"name":"int","data":2},"val1":{"name":"int","data":3}})";
    // Encoding stops at the first empty argument, so the 5 after it is never written.
    QTest::newRow("empty first argument ends the list") << "o" << "m" << QVariant()
        << QVariantList{QVariant(), 5}
        << R"({"command":"invokeMethod","objectName":"o","member":"m"})";
    QTest::newRow("line break escaped, not framed") << "o" << "m" << QVariant()
        << QVariantList{QStringLiteral("a\nb")}
        << R"({"command":"invokeMethod","objectName":"o","member":"m","val0":{"name":"QString","data":"a\nb"}})";
    // The text is cut at its first NUL, leaving "ab".
    QTest::newRow("text up to its first NUL") << "o" << "m" << QVariant()
        << QVariantList{QString::fromUtf8("ab\0cd", 5)}
        << R"({"command":"invokeMethod","objectName":"o","member":"m","val0":{"name":"QString","data":"ab"}})";
    QTest::newRow("UTF-8 as it is") << QString::fromUtf8("Grüße") << "m" << QVariant()
        << QVariantList{QString::fromUtf8("中文")}
        << QString::fromUtf8(R"({"command":"invokeMethod","objectName":"Grüße","member":"m","val0":{"name":"QString","data":"中文"}})");
    // 0.1f is written widened to double, giving 0.10000000149011612; whole doubles keep ".0". The
    // minimum int is built as -2147483647 - 1 because the literal 2147483648 does not fit in int.
    QTest::newRow("numbers as RapidJSON writes them") << "o" << "m" << QVariant(1.0)
        << QVariantList{0.1, QVariant::fromValue(0.5f), QVariant::fromValue(0.1f), true, false, -2147483647 - 1}
        << R"({"command":"invokeMethod","objectName":"o","member":"m","ret":{"name":"double","data":1.0},)"
           R"("val0":{"name":"double","data":0.1},"val1":{"name":"float","data":0.5},)"
           R"("val2":{"name":"float","data":0.10000000149011612},"val3":{"name":"bool","data":true},)"
           R"("val4":{"name":"bool","data":false},"val5":{"name":"int","data":-2147483648}})";
}

void TestSerialize::encodeRequest()
{
    QFETCH(QString, objectName);
    QFETCH(QString, member);
    QFETCH(QVariant, ret);
    QFETCH(QVariantList, args);
    QFETCH(QString, expected);

    QString text;
    // ret lives in this function, so the pointer that requestOf stored into it stays valid for the
    // whole call.
    QVERIFY(Serialize::encodeRequest(requestOf(objectName, member, ret, args), text));
    QCOMPARE(text, expected);
    // encodeRequest writes JSON only; framing with the line break marker is left to frame().
    QVERIFY(!text.contains(QLatin1String("#return;")));
}

// Values that JSON cannot hold (NaN, infinities) and types with no JSON form make encodeRequest
// refuse the whole call, whether in an argument or in the return value.
void TestSerialize::unwritableValuesRefuseTheCall_data()
{
    QTest::addColumn<QVariant>("ret");
    QTest::addColumn<QVariantList>("args");

    QTest::newRow("NaN argument") << QVariant() << QVariantList{qQNaN()};
    QTest::newRow("infinite float argument") << QVariant() << QVariantList{QVariant::fromValue(float(qInf()))};
    QTest::newRow("infinite return value") << QVariant(-qInf()) << QVariantList{};
    QTest::newRow("type without a form") << QVariant() << QVariantList{1, QStringList{"x"}};
    QTest::newRow("return type without a form") << QVariant(QStringList()) << QVariantList{};
}

void TestSerialize::unwritableValuesRefuseTheCall()
{
    QFETCH(QVariant, ret);
    QFETCH(QVariantList, args);

    QString text = QStringLiteral("left over");
    QVERIFY(!Serialize::encodeRequest(requestOf("o", "m", ret, args), text));
    // On refusal the output is cleared, not left holding its old text or a part of the request.
    QVERIFY(text.isEmpty());

    // An argument with a type name but no storage is refused too.
    InvokeRequest noStorage(QStringLiteral("o"), QStringLiteral("m"), QGenericReturnArgument(),
                            QGenericArgument("int", nullptr));
    QVERIFY(!Serialize::encodeRequest(noStorage, text));
}

// Unlike encodeRequest, encodeReply does not refuse: NaN is written as null, and a type with no
// JSON form is sent as its name alone.
void TestSerialize::encodeReply_data()
{
    QTest::addColumn<QVariant>("ret");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no return value") << QVariant() << R"({"command":"methodReturn"})";
    QTest::newRow("int") << QVariant(5) << R"({"command":"methodReturn","ret":{"name":"int","data":5}})";
    QTest::newRow("QString") << QVariant(QStringLiteral("x y"))
                             << R"({"command":"methodReturn","ret":{"name":"QString","data":"x y"}})";
    QTest::newRow("whole double") << QVariant(3.0)
                                  << R"({"command":"methodReturn","ret":{"name":"double","data":3.0}})";
    QTest::newRow("NaN as null") << QVariant(qQNaN())
                                 << R"({"command":"methodReturn","ret":{"name":"double","data":null}})";
    QTest::newRow("other type: name alone") << QVariant(QStringList())
                                            << R"({"command":"methodReturn","ret":{"name":"QStringList"}})";
}

void TestSerialize::encodeReply()
{
    QFETCH(QVariant, ret);
    QFETCH(QString, expected);

    QString text;
    Serialize::encodeReply(retOf(ret), text);
    QCOMPARE(text, expected);
}

// withId adds the id member last, or sets it in place when it is already present.
void TestSerialize::withId_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("expected");

    QTest::newRow("request id added last") << R"({"command":"invokeMethod","objectName":"translator","member":"LanguageChange","val0":{"name":"QString","data":"English"}})"
        << QByteArray("applyID") << 0
        << R"({"command":"invokeMethod","objectName":"translator","member":"LanguageChange","val0":{"name":"QString","data":"English"},"applyID":0})";
    QTest::newRow("reply id added last") << R"({"command":"methodReturn"})" << QByteArray("requestID") << 0
                                         << R"({"command":"methodReturn","requestID":0})";
    // The existing member keeps its position and changes from a string to the number 12.
    QTest::newRow("present id set in place") << R"({"a":1,"applyID":"x","b":[true]})" << QByteArray("applyID") << 12
                                             << R"({"a":1,"applyID":12,"b":[true]})";
    // Text that is not a JSON object is replaced by an object that holds only the id.
    QTest::newRow("plain text") << "hello" << QByteArray("applyID") << 3 << R"({"applyID":3})";
    QTest::newRow("array") << "[1,2]" << QByteArray("applyID") << 3 << R"({"applyID":3})";
}

void TestSerialize::withId()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, member);
    QFETCH(int, id);
    QFETCH(QString, expected);

    QCOMPARE(Serialize::withId(text, member.constData(), id), expected);
}

// Decodes into a request in an inner scope and reads the values only through a copy after the
// source has gone, so the checks pass only if the copy still has readable values.
void TestSerialize::decodeRequestValues()
{
    InvokeRequest copy;
    {
        InvokeRequest request;
        Serialize::decodeRequest(request, QString::fromUtf8(
            R"({"command":"invokeMethod","objectName":"calc","member":"add",)"
            R"("ret":{"name":"double","data":2.5},"val0":{"name":"int","data":-4},)"
            R"("val2":{"name":"QString","data":"x\ny ü"},"val3":{"name":"Foo","data":1},)"
            R"("val4":{"name":"null","data":null},"val5":{"name":"bool","data":true},)"
            R"("val6":{"name":"float","data":0.5},"val7":{"name":"double","data":3},"applyID":4})"));
        copy = request;
    }
    QCOMPARE(copy.objectName, QStringLiteral("calc"));
    QCOMPARE(copy.member, QStringLiteral("add"));
    QCOMPARE(QByteArray(copy.ret.name()), QByteArray("double"));
    QCOMPARE(*static_cast<double *>(copy.ret.data()), 2.5);
    QCOMPARE(QByteArray(copy.val[0].name()), QByteArray("int"));
    QCOMPARE(*static_cast<int *>(copy.val[0].data()), -4);
    // val1 is absent from the JSON; it stays empty while val2 and later are still decoded, so gaps
    // are allowed when decoding.
    QVERIFY(!copy.val[1].name());
    QCOMPARE(QByteArray(copy.val[2].name()), QByteArray("QString"));
    QCOMPARE(*static_cast<QString *>(copy.val[2].data()), QString::fromUtf8("x\ny ü"));
    // An unknown type name and a "null" type both give an empty argument rather than an exception.
    QVERIFY2(!copy.val[3].name() && !copy.val[3].data(), "an unknown type is an empty argument");
    QVERIFY(!copy.val[4].name() && !copy.val[4].data());
    QCOMPARE(*static_cast<bool *>(copy.val[5].data()), true);
    QCOMPARE(*static_cast<float *>(copy.val[6].data()), 0.5f);
    // The JSON integer 3 is accepted for a double.
    QCOMPARE(*static_cast<double *>(copy.val[7].data()), 3.0);
    // val8 was never given, so it stays empty.
    QVERIFY(!copy.val[8].name());
}

// Each row expects the exact exception text; objectName is checked before member, so text that is
// not JSON at all fails on objectName.
void TestSerialize::decodeRequestFailures_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString head = R"({"command":"invokeMethod","objectName":"o","member":"m",)";
    QTest::newRow("no objectName") << R"({"command":"invokeMethod","member":"m"})" << "The objectName is not exist!";
    QTest::newRow("objectName not a string") << R"({"objectName":5,"member":"m"})" << "The objectName is not exist!";
    QTest::newRow("not JSON") << "invokeMethod" << "The objectName is not exist!";
    QTest::newRow("no member") << R"({"command":"invokeMethod","objectName":"o"})" << "The member is not exist!";
    QTest::newRow("member not a string") << R"({"objectName":"o","member":null})" << "The member is not exist!";
    QTest::newRow("val3 without data") << head + R"("val3":{"name":"int"}})" << "The val/data is not exist!";
    QTest::newRow("val without name") << head + R"("val0":{"data":1}})" << "The val/name is not exist!";
    // An argument that is not an object is reported as missing its name.
    QTest::newRow("val not an object") << head + R"("val0":5})" << "The val/name is not exist!";
    QTest::newRow("ret without name") << head + R"("ret":{"data":1}})" << "The rat/name is not exist!";
    QTest::newRow("ret without data") << head + R"("ret":{"name":"int"}})" << "The rat/data is not exist!";
    QTest::newRow("ret of the wrong JSON type") << head + R"("ret":{"name":"int","data":"1"}})" << "The rat/data is not exist!";
    // Data whose JSON type does not fit the named type is refused: a string or 2.5 for int,
    // 4294967296 beyond int range, a number for QString, 1e300 beyond float range, and 1 for bool.
    QTest::newRow("string named int") << head + R"("val0":{"name":"int","data":"2"}})" << "The val/data is not exist!";
    QTest::newRow("fraction named int") << head + R"("val0":{"name":"int","data":2.5}})" << "The val/data is not exist!";
    QTest::newRow("int out of range") << head + R"("val0":{"name":"int","data":4294967296}})" << "The val/data is not exist!";
    QTest::newRow("number named QString") << head + R"("val0":{"name":"QString","data":3}})" << "The val/data is not exist!";
    QTest::newRow("float out of range") << head + R"("val0":{"name":"float","data":1e300}})" << "The val/data is not exist!";
    QTest::newRow("number named bool") << head + R"("val0":{"name":"bool","data":1}})" << "The val/data is not exist!";
    QTest::newRow("name not a string") << head + R"("val0":{"name":1,"data":1}})" << "The val/name is not exist!";
}

void TestSerialize::decodeRequestFailures()
{
    QFETCH(QString, text);
    QFETCH(QString, message);

    QCOMPARE(decodeFailure(text), message);
}

// decodeReply returns true only when it writes a value of the caller's type; on any failure the
// caller's value is left as it was.
void TestSerialize::decodeReply_data()
{
    QTest::addColumn<QVariant>("initial");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("int") << QVariant(7) << R"({"command":"methodReturn","ret":{"name":"int","data":5},"requestID":0})"
                         << true << QVariant(5);
    QTest::newRow("no ret leaves the value") << QVariant(7) << R"({"command":"methodReturn","requestID":0})"
                                             << false << QVariant(7);
    // The reply's type name must match the caller's type, here int, or nothing is written.
    QTest::newRow("other type name") << QVariant(7) << R"({"command":"methodReturn","ret":{"name":"QString","data":"5"}})"
                                     << false << QVariant(7);
    QTest::newRow("data of another JSON type") << QVariant(7) << R"({"command":"methodReturn","ret":{"name":"int","data":"5"}})"
                                               << false << QVariant(7);
    QTest::newRow("ret without data") << QVariant(7) << R"({"command":"methodReturn","ret":{"name":"int"}})"
                                      << false << QVariant(7);
    QTest::newRow("ret without name") << QVariant(7) << R"({"command":"methodReturn","ret":{"data":5}})"
                                      << false << QVariant(7);
    QTest::newRow("ret not an object") << QVariant(7) << R"({"command":"methodReturn","ret":5})"
                                       << false << QVariant(7);
    QTest::newRow("empty text") << QVariant(7) << "" << false << QVariant(7);
    QTest::newRow("not JSON") << QVariant(7) << "methodReturn" << false << QVariant(7);
    QTest::newRow("QString") << QVariant(QString()) << QString::fromUtf8(R"({"ret":{"name":"QString","data":"h\u00e9 ü"}})")
                             << true << QVariant(QString::fromUtf8("hé ü"));
    QTest::newRow("float") << QVariant::fromValue(1.0f) << R"({"ret":{"name":"float","data":0.5}})"
                           << true << QVariant::fromValue(0.5f);
    QTest::newRow("float out of range") << QVariant::fromValue(1.0f) << R"({"ret":{"name":"float","data":1e300}})"
                                        << false << QVariant::fromValue(1.0f);
    QTest::newRow("double from a JSON integer") << QVariant(1.5) << R"({"ret":{"name":"double","data":3}})"
                                                << true << QVariant(3.0);
    // null is not written back, though encodeReply sends NaN as null.
    QTest::newRow("double null") << QVariant(1.5) << R"({"ret":{"name":"double","data":null}})"
                                 << false << QVariant(1.5);
    QTest::newRow("bool") << QVariant(false) << R"({"ret":{"name":"bool","data":true}})" << true << QVariant(true);
    QTest::newRow("bool from a number") << QVariant(false) << R"({"ret":{"name":"bool","data":1}})"
                                        << false << QVariant(false);
    // A caller that wants no value gets true even when the reply has no ret.
    QTest::newRow("caller wants nothing") << QVariant() << R"({"command":"methodReturn","requestID":0})"
                                          << true << QVariant();
}

void TestSerialize::decodeReply()
{
    QFETCH(QVariant, initial);
    QFETCH(QString, reply);
    QFETCH(bool, ok);
    QFETCH(QVariant, expected);

    QCOMPARE(Serialize::decodeReply(retOf(initial), reply), ok);
    QCOMPARE(initial, expected);
}

// Framing appends one line feed and replaces each line break inside the message with the marker
// bytes, writing the text as UTF-8.
void TestSerialize::framing_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("hex");

    QTest::newRow("line break") << "a\nb" << QByteArray("61 23 72 65 74 75 72 6e 3b 62 0a");
    // An empty message is still one line: a lone line feed.
    QTest::newRow("empty") << "" << QByteArray("0a");
    QTest::newRow("UTF-8") << QString::fromUtf8("ü中") << QByteArray("c3 bc e4 b8 ad 0a");
    QTest::newRow("trailing line break") << "x\n" << QByteArray("78 23 72 65 74 75 72 6e 3b 0a");
}

void TestSerialize::framing()
{
    QFETCH(QString, message);
    QFETCH(QByteArray, hex);

    QCOMPARE(Serialize::frame(message), QByteArray::fromHex(hex));
}

// Unframing drops a final line feed if present and restores each marker as a line break; two
// markers in a row give two breaks.
void TestSerialize::unframing_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<QString>("message");

    QTest::newRow("line break restored") << QByteArray("61 23 72 65 74 75 72 6e 3b 62 0a") << "a\nb";
    QTest::newRow("two in a row") << QByteArray("78 23 72 65 74 75 72 6e 3b 23 72 65 74 75 72 6e 3b 0a")
                                  << "x\n\n";
    // Bytes without a final line feed are taken as they are.
    QTest::newRow("no line end") << QByteArray("6f 6b") << "ok";
    QTest::newRow("UTF-8") << QByteArray("c3 bc e4 b8 ad 0a") << QString::fromUtf8("ü中");
}

void TestSerialize::unframing()
{
    QFETCH(QByteArray, hex);
    QFETCH(QString, message);

    QCOMPARE(Serialize::unframe(QByteArray::fromHex(hex)), message);
}

KV_TEST_MAIN(TestSerialize)
#include "TestSerialize.moc"
