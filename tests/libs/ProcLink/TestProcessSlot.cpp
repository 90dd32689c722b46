/*
 * Checks the child end of the ProcLink line protocol by running the test child program, which is
 * built on ProcessSlot, and comparing the exact bytes it writes back. Each test starts its own
 * RawChild, writes one JSON request per line to the child's standard input, and reads whole lines
 * from its standard output, so framing, number format and id echoing are all seen as raw text.
 * Where the child calls back through the same pipe (callParent), the test plays the parent and
 * must answer that call before the reply to its own request can appear.
 */
#include "KvTestRegistry.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

// The child side, seen byte by byte: the test child program runs on ProcessSlot, and this
// test speaks to it through a bare QProcess.

namespace {

// Owns one running child for a single test; the QProcess member is the only state, and the
// destructor tears it down however the test ends.
class RawChild
{
public:
    // Killing before waiting stops a child that is still blocked on a call from hanging the
    // destructor.
    ~RawChild()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    bool start()
    {
        // Forwards the child's standard error to the test's own, so only standard output reaches
        // readLine and diagnostics cannot mix into the compared bytes.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The program path comes from the PROCLINK_TEST_CHILD macro, read as local 8-bit text; no
        // arguments are passed.
        m_process.start(QString::fromLocal8Bit(PROCLINK_TEST_CHILD), QStringList());
        // Returns false if the child has not started within 10 s; every test wraps this call in
        // QVERIFY.
        return m_process.waitForStarted(10000);
    }

    // One message is one line, so the line feed appended here is what ends each request for the
    // child.
    void writeLine(const QByteArray &line) { m_process.write(line + '\n'); }

    // Closing the write channel gives the child end of input, which endOfInputEndsWaitingCall
    // relies on.
    void closeInput() { m_process.closeWriteChannel(); }

    //! The next line of the child's output with its line feed; empty after 10 s without one.
    QByteArray readLine()
    {
        // Loops because one ready-read may deliver only part of a line; each wait allows up to 10
        // s, so a line arriving in several chunks can take longer in total.
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(10000))
                return QByteArray();
        }
        // QProcess::readLine keeps the trailing line feed, which is why tests compare against
        // reply + '\n'.
        return m_process.readLine();
    }

private:
    QProcess m_process;
};

// Puts a backslash before each double quote, so a request's text can be matched as the string
// value inside a JSON reply, e.g. {"a":1} becomes {\"a\":1}; the argument is taken by value, so
// the caller's array is left unchanged.
QByteArray jsonEscaped(QByteArray text)
{
    return text.replace('"', "\\\"");
}

} // namespace

class TestProcessSlot : public QObject
{
    Q_OBJECT

private slots:
    void requestAnsweredOnOneLine_data();
    void requestAnsweredOnOneLine();
    void plainMessageFraming();
    void plainMessageLineBreakRestored();
    void replyWakesItsCallUnannounced();
    void malformedRequestsAreDropped_data();
    void malformedRequestsAreDropped();
    void endOfInputEndsWaitingCall();
};

// Each row pairs one request line with the exact reply line: the request's applyID comes back as
// requestID (5 gives 5), and the reply has no ret member when the request had none.
void TestProcessSlot::requestAnsweredOnOneLine_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("reply");

    QTest::newRow("language call")
        << QByteArray(R"({"command":"invokeMethod","objectName":"translator","member":"LanguageChange","val0":{"name":"QString","data":"English"},"applyID":0})")
        << QByteArray(R"({"command":"methodReturn","requestID":0})");
    QTest::newRow("int")
        << QByteArray(R"({"command":"invokeMethod","objectName":"calc","member":"add","ret":{"name":"int","data":0},"val0":{"name":"int","data":2},"val1":{"name":"int","data":3},"applyID":0})")
        << QByteArray(R"({"command":"methodReturn","ret":{"name":"int","data":5},"requestID":0})");
    QTest::newRow("text with blanks")
        << QByteArray(R"({"command":"invokeMethod","objectName":"calc","member":"echo","ret":{"name":"QString","data":""},"val0":{"name":"QString","data":"two words  and more"},"applyID":5})")
        << QByteArray(R"({"command":"methodReturn","ret":{"name":"QString","data":"two words  and more"},"requestID":5})");
    QTest::newRow("UTF-8 text")
        << QByteArray(R"({"command":"invokeMethod","objectName":"calc","member":"echo","ret":{"name":"QString","data":""},"val0":{"name":"QString","data":"Grüße 中文"},"applyID":1})")
        << QByteArray(R"({"command":"methodReturn","ret":{"name":"QString","data":"Grüße 中文"},"requestID":1})");
    // 1.5 scaled by 2.0 gives 3.0, and the double is written with its ".0".
    QTest::newRow("double and float")
        << QByteArray(R"({"command":"invokeMethod","objectName":"calc","member":"scale","ret":{"name":"double","data":0.0},"val0":{"name":"double","data":1.5},"val1":{"name":"float","data":2.0},"applyID":2})")
        << QByteArray(R"({"command":"methodReturn","ret":{"name":"double","data":3.0},"requestID":2})");
    // No object named "nobody" answers, so the ret value 7 that the caller sent comes back
    // unchanged.
    QTest::newRow("unregistered object keeps the caller's value")
        << QByteArray(R"({"command":"invokeMethod","objectName":"nobody","member":"add","ret":{"name":"int","data":7},"val0":{"name":"int","data":2},"applyID":3})")
        << QByteArray(R"({"command":"methodReturn","ret":{"name":"int","data":7},"requestID":3})");
}

void TestProcessSlot::requestAnsweredOnOneLine()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, reply);

    RawChild child;
    QVERIFY(child.start());
    child.writeLine(request);
    // An exact byte compare: a reply split over lines, reordered or with added spaces fails.
    QCOMPARE(child.readLine(), reply + '\n');
}

void TestProcessSlot::plainMessageFraming()
{
    RawChild child;
    QVERIFY(child.start());
    // The line break in "a\nb" travels as a JSON escape inside the request; the say member has the
    // child write that text as a plain message line before its reply.
    child.writeLine(R"({"command":"invokeMethod","objectName":"calc","member":"say","val0":{"name":"QString","data":"a\nb"},"applyID":2})");
    // These are the same bytes TestSerialize::framing expects for "a\nb", so the plain message
    // arrives framed and ahead of the methodReturn line.
    QCOMPARE(child.readLine(), QByteArray::fromHex("61 23 72 65 74 75 72 6e 3b 62 0a"));
    // The request had no ret, so the reply carries only requestID 2.
    QCOMPARE(child.readLine(), QByteArray(R"({"command":"methodReturn","requestID":2})" "\n"));
}

void TestProcessSlot::plainMessageLineBreakRestored()
{
    RawChild child;
    QVERIFY(child.start());
    // A line that is not a JSON request is taken as a plain message; its marker is restored to a
    // line break, so lastMessage returns "p\nq", which the reply writes as a JSON escape.
    child.writeLine("p#return;q");
    child.writeLine(R"({"command":"invokeMethod","objectName":"calc","member":"lastMessage","ret":{"name":"QString","data":""},"applyID":1})");
    QCOMPARE(child.readLine(), QByteArray(R"({"command":"methodReturn","ret":{"name":"QString","data":"p\nq"},"requestID":1})" "\n"));
}

// callParent makes the child call parent.add(4, 5) over its own output; the test acts as the
// parent and answers that call before the outer reply can come.
void TestProcessSlot::replyWakesItsCallUnannounced()
{
    RawChild child;
    QVERIFY(child.start());
    const QByteArray callParent =
        R"({"command":"invokeMethod","objectName":"calc","member":"callParent","ret":{"name":"int","data":0},)"
        R"("val0":{"name":"QString","data":"parent"},"val1":{"name":"QString","data":"add"},)"
        R"("val2":{"name":"int","data":4},"val3":{"name":"int","data":5},"applyID":9})";
    child.writeLine(callParent);
    // The child's own call carries applyID 0, independent of the 9 on the incoming request, and
    // its ret starts at -1.
    QCOMPARE(child.readLine(),
             QByteArray(R"({"command":"invokeMethod","objectName":"parent","member":"add","ret":{"name":"int","data":-1},)"
                        R"("val0":{"name":"int","data":4},"val1":{"name":"int","data":5},"applyID":0})" "\n"));
    // requestID 0 matches the child's pending call, and the ret value 9 given here is what the
    // child then returns to request 9.
    child.writeLine(R"({"command":"methodReturn","ret":{"name":"int","data":9},"requestID":0})");
    QCOMPARE(child.readLine(), QByteArray(R"({"command":"methodReturn","ret":{"name":"int","data":9},"requestID":9})" "\n"));

    // The last message announced is the call itself, not the reply to the child's own call.
    child.writeLine(R"({"command":"invokeMethod","objectName":"calc","member":"lastMessage","ret":{"name":"QString","data":""},"applyID":10})");
    QCOMPARE(child.readLine(), R"({"command":"methodReturn","ret":{"name":"QString","data":")" + jsonEscaped(callParent)
                                   + R"("},"requestID":10})" "\n");
}

// Each row is a line the child must drop without writing anything back.
void TestProcessSlot::malformedRequestsAreDropped_data()
{
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("no member") << QByteArray(R"({"command":"invokeMethod","objectName":"calc","applyID":1})");
    QTest::newRow("argument without data")
        << QByteArray(R"({"command":"invokeMethod","objectName":"calc","member":"add","val0":{"name":"int"},"applyID":1})");
    QTest::newRow("text id")
        << QByteArray(R"({"command":"invokeMethod","objectName":"calc","member":"add","ret":{"name":"int","data":0},"val0":{"name":"int","data":1},"val1":{"name":"int","data":1},"applyID":"1"})");
    // The requestID is an array, not a number, so this reply matches no call.
    QTest::newRow("reply with a text id") << QByteArray(R"({"command":"methodReturn","requestID":[0]})");
}

void TestProcessSlot::malformedRequestsAreDropped()
{
    QFETCH(QByteArray, line);

    RawChild child;
    QVERIFY(child.start());
    child.writeLine(line);
    // A valid add follows; if the bad line had produced any output, readLine would return that
    // first and the compare would fail. 1 + 1 gives data 2 with requestID 3.
    child.writeLine(R"({"command":"invokeMethod","objectName":"calc","member":"add","ret":{"name":"int","data":0},"val0":{"name":"int","data":1},"val1":{"name":"int","data":1},"applyID":3})");
    QCOMPARE(child.readLine(), QByteArray(R"({"command":"methodReturn","ret":{"name":"int","data":2},"requestID":3})" "\n"));
}

// The child's call to the parent is left unanswered; closing input must make it fail at once.
void TestProcessSlot::endOfInputEndsWaitingCall()
{
    RawChild child;
    QVERIFY(child.start());
    child.writeLine(R"({"command":"invokeMethod","objectName":"calc","member":"callParent","ret":{"name":"int","data":0},)"
                    R"("val0":{"name":"QString","data":"parent"},"val1":{"name":"QString","data":"add"},)"
                    R"("val2":{"name":"int","data":1},"val3":{"name":"int","data":2},"applyID":4})");
    // The first line out is the child's own call, with applyID 0; the test never replies to it.
    QVERIFY(child.readLine().contains("\"applyID\":0"));

    // No reply can come once the input has ended: the child's call fails at once instead of
    // waiting for its time-out.
    QElapsedTimer clock;
    // The clock starts before the input is closed, so the elapsed time covers everything from end
    // of input to the reply.
    clock.start();
    child.closeInput();
    // The failed call leaves ret at -1, which the child returns as the reply to request 4.
    QCOMPARE(child.readLine(), QByteArray(R"({"command":"methodReturn","ret":{"name":"int","data":-1},"requestID":4})" "\n"));
    // Under 10 s means the reply did not wait for the child's call time-out.
    QVERIFY2(clock.elapsed() < 10000, "the child's call waited for its time-out");
}

KV_TEST_MAIN(TestProcessSlot)
#include "TestProcessSlot.moc"
