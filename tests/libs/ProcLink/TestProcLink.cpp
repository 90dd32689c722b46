/*
 * Tests ProcLink, which starts a child program and exchanges JSON calls, replies and plain text
 * lines with it. Most tests start the child named by PROCLINK_TEST_CHILD and call its "calc" and
 * "translator" objects. With --hex-echo, that child never replies and echoes each raw line in hex,
 * so a test can check the exact bytes written or wait on a silent peer. ParentService objects
 * enter ProcLink's static registry so the child can call back into the parent. The tests cover
 * start errors, value types, time-outs, late replies, child exit and restart, nested calls,
 * malformed lines and replacement of registry entries.
 */
#include "KvTestRegistry.h"
#include "ProcLink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVariant>

#include <QPointer>

#include <exception>
#include <functional>

namespace {

const char *const childPath = PROCLINK_TEST_CHILD;

bool startChild(ProcLink &link, const QStringList &arguments = {})
{
    link.setProcessPath(QString::fromLocal8Bit(childPath));
    link.setArguments(arguments);
    // start() returns the QProcess it runs, and the test waits up to 10 s for the process to
    // start.
    return link.start()->waitForStarted(10000);
}

QGenericArgument argAt(const QVariantList &args, int i)
{
    // Missing positions give an empty QGenericArgument, so the call carries only the arguments
    // that were given. Each argument points into a variant of args, which must outlive the call.
    if (i >= args.size())
        return QGenericArgument();
    return QGenericArgument(args.at(i).typeName(), args.at(i).constData());
}

bool call(ProcLink &link, const QString &objectName, const QString &member, QVariant &ret,
          const QVariantList &args)
{
    // A return slot is passed only when ret holds a value. The slot points into ret's own data, so
    // a reply overwrites ret in place and its type fixes the return type.
    const QGenericReturnArgument retArg = ret.isValid()
        ? QGenericReturnArgument(ret.typeName(), ret.data()) : QGenericReturnArgument();
    return link.invokeMethod(objectName, member, retArg, argAt(args, 0), argAt(args, 1),
                             argAt(args, 2), argAt(args, 3));
}

// Returns the what() text of a std::exception thrown by action, or an empty string when nothing is
// thrown.
QString thrownBy(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// The bytes of one line as the hex-echo child saw them.
QByteArray echoed(const QSignalSpy &spy, int index)
{
    return QByteArray::fromHex(spy.at(index).at(0).toString().toLatin1());
}

} // namespace

//! An object of the parent that the child calls.
class ParentService : public QObject
{
    Q_OBJECT

public:
    // link may be null; only addViaChild uses it.
    explicit ParentService(const QString &name, ProcLink *link = nullptr)
        : m_link(link)
    {
        setObjectName(name);
    }

    Q_INVOKABLE int add(int a, int b)
    {
        ++calls;
        return a + b;
    }

    //! Calls back into the child while the child's own call waits here.
    Q_INVOKABLE int addViaChild(int a, int b)
    {
        ++calls;
        int sum = -1;
        const bool ok = m_link->invokeMethod(QStringLiteral("calc"), QStringLiteral("add"),
                                             Q_RETURN_ARG(int, sum), Q_ARG(int, a), Q_ARG(int, b));
        // The child's sum is multiplied by 10, so a result of 50 for 2 and 3 proves the inner call
        // went through the child.
        return ok ? sum * 10 : -1;
    }

    // Counts how many of this object's methods ran, so tests can check whether a call reached the
    // parent.
    int calls = 0;

private:
    ProcLink *m_link;
};

class TestProcLink : public QObject
{
    Q_OBJECT

private slots:
    void startFailures_data();
    void startFailures();
    void withoutProcess();
    void callsIntoChild_data();
    void callsIntoChild();
    void languageCall();
    void linesAsWritten();
    void neverAnsweringChildTimesOut();
    void lateReplyDoesNotAnswerANewerCall();
    void childExitingMidCallFailsPromptly();
    void lastLinesComeBeforeTheEnd();
    void restartedChildIsServed();
    void childThatCannotStartFailsPromptly();
    void stopWaitEndsTheCall();
    void channelDestroyedDuringCall();
    void childCallsBackIntoParent();
    void nestedCallsGetTheirOwnAnswers();
    void plainMessagesBothWays();
    void replyAndPlainLineInOneRead();
    void malformedLinesAreDropped_data();
    void malformedLinesAreDropped();
    void oneWayCallIsCarriedOut();
    void pathWithBlankStarts();
    void registry();
};

void TestProcLink::startFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");

    // The exception texts are compared verbatim.
    QTest::newRow("empty path") << "" << "ProcessPath is empty!";
    QTest::newRow("missing file") << "/nonexistent/child" << "Cannot found the process /nonexistent/child!";
    QTest::newRow("folder") << "/" << "Cannot found the process /!";
}

void TestProcLink::startFailures()
{
    QFETCH(QString, path);
    QFETCH(QString, message);

    ProcLink link(path, nullptr);
    QCOMPARE(thrownBy([&] { link.start(); }), message);
    // A failed start leaves the link with no process.
    QVERIFY(!link.getProcess());
}

void TestProcLink::withoutProcess()
{
    ProcLink link;
    // Without a process, sendInfo throws, while sendInfoSync returns an empty string and
    // invokeMethod returns false without touching the return value.
    QCOMPARE(thrownBy([&] { link.sendInfo(QStringLiteral("x")); }), QStringLiteral("Process is NULL"));
    QVERIFY(link.sendInfoSync(QStringLiteral("{}")).isEmpty());
    int sum = 7;
    QVERIFY(!link.invokeMethod(QStringLiteral("calc"), QStringLiteral("add"), Q_RETURN_ARG(int, sum),
                               Q_ARG(int, 1), Q_ARG(int, 2)));
    QCOMPARE(sum, 7);
}

void TestProcLink::callsIntoChild_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QVariant>("ret");
    QTest::addColumn<QVariant>("expected");

    // The ret column gives both the return type and the starting value, so a call that gets no
    // answer leaves that value in place.
    QTest::newRow("int") << "calc" << "add" << QVariantList{2, 3} << QVariant(0) << QVariant(5);
    QTest::newRow("line break in text") << "calc" << "echo" << QVariantList{QStringLiteral("a\nb")}
                                        << QVariant(QString()) << QVariant(QStringLiteral("a\nb"));
    QTest::newRow("UTF-8 text") << "calc" << "echo" << QVariantList{QString::fromUtf8("Grüße 中文")}
                                << QVariant(QString()) << QVariant(QString::fromUtf8("Grüße 中文"));
    QTest::newRow("double and float") << "calc" << "scale" << QVariantList{1.5, QVariant::fromValue(2.0f)}
                                      << QVariant(0.0) << QVariant(3.0);
    QTest::newRow("float") << "calc" << "half" << QVariantList{QVariant::fromValue(3.0f)}
                           << QVariant::fromValue(0.0f) << QVariant::fromValue(1.5f);
    QTest::newRow("bool") << "calc" << "negate" << QVariantList{true} << QVariant(true) << QVariant(false);
    // The protocol has no error reply: the caller's value comes back.
    QTest::newRow("missing member") << "calc" << "nothing" << QVariantList{1} << QVariant(7) << QVariant(7);
    // A call to an unregistered object also reports success and keeps the caller's 7.
    QTest::newRow("unregistered object") << "nobody" << "add" << QVariantList{2, 3} << QVariant(7) << QVariant(7);
}

void TestProcLink::callsIntoChild()
{
    QFETCH(QString, objectName);
    QFETCH(QString, member);
    QFETCH(QVariantList, args);
    QFETCH(QVariant, ret);
    QFETCH(QVariant, expected);

    ProcLink link;
    QVERIFY(startChild(link));
    QVERIFY(call(link, objectName, member, ret, args));
    QCOMPARE(ret, expected);
}

void TestProcLink::languageCall()
{
    ProcLink link;
    QVERIFY(startChild(link));
    QVERIFY(link.invokeMethod(QStringLiteral("translator"), QStringLiteral("LanguageChange"),
                              QGenericReturnArgument(), Q_ARG(QString, QStringLiteral("Chinese"))));
    QString language;
    QVERIFY(link.invokeMethod(QStringLiteral("translator"), QStringLiteral("language"),
                              Q_RETURN_ARG(QString, language)));
    QCOMPARE(language, QStringLiteral("Chinese"));
}

void TestProcLink::linesAsWritten()
{
    ProcLink link;
    QVERIFY(startChild(link, {QStringLiteral("--hex-echo")}));
    // The hex-echo child never replies, so a short time-out keeps each call quick.
    link.setTimeout(300);
    QSignalSpy lines(&link, &ProcLink::readyRead);

    QVERIFY(!link.invokeMethod(QStringLiteral("translator"), QStringLiteral("LanguageChange"),
                               QGenericReturnArgument(), Q_ARG(QString, QStringLiteral("English"))));
    int sum = 7;
    QVERIFY(!link.invokeMethod(QStringLiteral("calc"), QStringLiteral("add"), Q_RETURN_ARG(int, sum),
                               Q_ARG(int, 2), Q_ARG(int, 3)));
    QCOMPARE(sum, 7);
    // A plain message whose text contains a line break.
    link.sendInfo(QStringLiteral("a\nb"));

    // Waits until the child has echoed all three lines: two calls and one message.
    QTRY_COMPARE(lines.count(), 3);
    QCOMPARE(echoed(lines, 0),
             QByteArray(R"({"command":"invokeMethod","objectName":"translator","member":"LanguageChange",)"
                        R"("val0":{"name":"QString","data":"English"},"applyID":0})" "\n"));
    // Id 0 stays taken after its time-out, so that a late answer cannot meet this call.
    QCOMPARE(echoed(lines, 1),
             QByteArray(R"({"command":"invokeMethod","objectName":"calc","member":"add","ret":{"name":"int","data":7},)"
                        R"("val0":{"name":"int","data":2},"val1":{"name":"int","data":3},"applyID":1})" "\n"));
    // A plain message goes out as bare text, with "#return;" in place of the line break, so it
    // stays a single line.
    QCOMPARE(echoed(lines, 2), QByteArray("a#return;b\n"));
}

void TestProcLink::neverAnsweringChildTimesOut()
{
    ProcLink link;
    // The default time-out is 30000 ms.
    QCOMPARE(link.timeout(), 30000);
    QVERIFY(startChild(link, {QStringLiteral("--hex-echo")}));
    link.setTimeout(500);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(link.sendInfoSync(QStringLiteral("{}")).isEmpty());
    const qint64 waited = clock.elapsed();
    // The lower bound sits a little under the 500 ms time-out to allow for timer slack, and the
    // child must still be running after the wait.
    QVERIFY2(waited >= 400 && waited < 10000, qPrintable(QString::number(waited)));
    QCOMPARE(link.getProcess()->state(), QProcess::Running);
}

void TestProcLink::lateReplyDoesNotAnswerANewerCall()
{
    ProcLink link;
    QVERIFY(startChild(link));
    link.setTimeout(300);
    int result = -1;
    // freeze takes 1500 ms, longer than the 300 ms time-out, so this call fails and its late reply
    // arrives during the next call, which must still get its own result of 5.
    QVERIFY(!link.invokeMethod(QStringLiteral("calc"), QStringLiteral("freeze"), Q_RETURN_ARG(int, result),
                               Q_ARG(int, 1500)));
    QCOMPARE(result, -1);

    link.setTimeout(10000);
    QVERIFY(link.invokeMethod(QStringLiteral("calc"), QStringLiteral("add"), Q_RETURN_ARG(int, result),
                              Q_ARG(int, 2), Q_ARG(int, 3)));
    QCOMPARE(result, 5);
}

void TestProcLink::childExitingMidCallFailsPromptly()
{
    // Registered so that QSignalSpy can record the ExitStatus argument of finished.
    qRegisterMetaType<QProcess::ExitStatus>();
    ProcLink link;
    QVERIFY(startChild(link));
    QSignalSpy finished(&link, &ProcLink::finished);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(!link.invokeMethod(QStringLiteral("calc"), QStringLiteral("exitNow"), QGenericReturnArgument(),
                               Q_ARG(int, 3)));
    // The call must end when the child exits, not after the 30 s default time-out.
    QVERIFY2(clock.elapsed() < 10000, "the call waited for its time-out");
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), 3);
    QCOMPARE(finished.at(0).at(1).value<QProcess::ExitStatus>(), QProcess::NormalExit);

    // After the exit, sendInfo must not throw, and sendInfoSync must return within a second.
    link.sendInfo(QStringLiteral("nobody reads this"));
    clock.restart();
    QVERIFY(link.sendInfoSync(QStringLiteral("{}")).isEmpty());
    QVERIFY(clock.elapsed() < 1000);
}

void TestProcLink::lastLinesComeBeforeTheEnd()
{
    ProcLink link;
    QVERIFY(startChild(link));
    QStringList events;
    connect(&link, &ProcLink::readyRead, this, [&events](const QString &msg) { events << msg; });
    connect(&link, &ProcLink::finished, this, [&events] { events << QStringLiteral("finished"); });

    QVERIFY(!link.invokeMethod(QStringLiteral("calc"), QStringLiteral("sayAndExit"), QGenericReturnArgument(),
                               Q_ARG(QString, QStringLiteral("bye")), Q_ARG(int, 0)));
    // The child's last message must be announced before finished.
    QCOMPARE(events, QStringList({QStringLiteral("bye"), QStringLiteral("finished")}));
}

void TestProcLink::restartedChildIsServed()
{
    ProcLink link;
    QVERIFY(startChild(link));
    QProcess *process = link.getProcess();
    QVERIFY(!link.invokeMethod(QStringLiteral("calc"), QStringLiteral("exitNow"), QGenericReturnArgument(),
                               Q_ARG(int, 0)));

    // Restarting reuses the same QProcess object.
    QCOMPARE(link.start(), process);
    QVERIFY(process->waitForStarted(10000));
    QSignalSpy lines(&link, &ProcLink::readyRead);
    QVERIFY(link.invokeMethod(QStringLiteral("calc"), QStringLiteral("say"), QGenericReturnArgument(),
                              Q_ARG(QString, QStringLiteral("again"))));
    // The message is announced during the call itself, so it has arrived by the time invokeMethod
    // returns.
    QCOMPARE(lines.count(), 1);
}

void TestProcLink::childThatCannotStartFailsPromptly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("not-executable"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is never made executable, so the process cannot start, and the call must fail
    // quickly.
    file.write("#!/bin/sh\n");
    file.close();

    ProcLink link(path, nullptr);
    link.start();
    QElapsedTimer clock;
    clock.start();
    int sum = 7;
    QVERIFY(!link.invokeMethod(QStringLiteral("calc"), QStringLiteral("add"), Q_RETURN_ARG(int, sum),
                               Q_ARG(int, 1), Q_ARG(int, 2)));
    QVERIFY2(clock.elapsed() < 10000, "the call waited for its time-out");
    QCOMPARE(sum, 7);
}

void TestProcLink::stopWaitEndsTheCall()
{
    ProcLink link;
    QVERIFY(startChild(link, {QStringLiteral("--hex-echo")}));
    // A timer ends the wait from within the event loop that sendInfoSync runs while it waits.
    QTimer::singleShot(100, &link, [&link] { link.stopWaitSendInfo(0); });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(link.sendInfoSync(QStringLiteral("{}")).isEmpty());
    QVERIFY(clock.elapsed() < 10000);
}

void TestProcLink::channelDestroyedDuringCall()
{
    auto *link = new ProcLink;
    QVERIFY(startChild(*link, {QStringLiteral("--hex-echo")}));
    QPointer<QProcess> process = link->getProcess();
    // The timer deletes the link while invokeMethod waits on it. The call must return false, and
    // the child process must go with the link.
    QTimer::singleShot(100, [link] { delete link; });
    int sum = 7;
    QVERIFY(!link->invokeMethod(QStringLiteral("calc"), QStringLiteral("add"), Q_RETURN_ARG(int, sum),
                                Q_ARG(int, 1), Q_ARG(int, 2)));
    QCOMPARE(sum, 7);
    QVERIFY2(!process, "the child process goes with its channel");
}

void TestProcLink::childCallsBackIntoParent()
{
    ParentService parent(QStringLiteral("parent"));
    // The registry is static and shared by all links, so the object is removed at the end, before
    // it goes out of scope.
    ProcLink::registerReflect(&parent);
    ProcLink link;
    QVERIFY(startChild(link));
    QSignalSpy lines(&link, &ProcLink::readyRead);

    int result = 0;
    QVERIFY(link.invokeMethod(QStringLiteral("calc"), QStringLiteral("callParent"), Q_RETURN_ARG(int, result),
                              Q_ARG(QString, QStringLiteral("parent")), Q_ARG(QString, QStringLiteral("add")),
                              Q_ARG(int, 4), Q_ARG(int, 5)));
    QCOMPARE(result, 9);
    QCOMPARE(parent.calls, 1);
    // A carried-out call is announced as well.
    QCOMPARE(lines.count(), 1);
    // The announced line shows the child's own applyID of 0, and -1 as the return placeholder that
    // callParent starts with.
    QCOMPARE(lines.at(0).at(0).toString(),
             QStringLiteral(R"({"command":"invokeMethod","objectName":"parent","member":"add","ret":{"name":"int","data":-1},)"
                            R"("val0":{"name":"int","data":4},"val1":{"name":"int","data":5},"applyID":0})"));
    ProcLink::cancleReflect(&parent);
}

void TestProcLink::nestedCallsGetTheirOwnAnswers()
{
    ProcLink link;
    ParentService parent(QStringLiteral("parent"), &link);
    ProcLink::registerReflect(&parent);
    QVERIFY(startChild(link));

    // parent -> child.callParent -> parent.addViaChild -> child.add: two calls of the parent wait
    // at once, and each must get its own reply.
    int result = 0;
    QVERIFY(link.invokeMethod(QStringLiteral("calc"), QStringLiteral("callParent"), Q_RETURN_ARG(int, result),
                              Q_ARG(QString, QStringLiteral("parent")), Q_ARG(QString, QStringLiteral("addViaChild")),
                              Q_ARG(int, 2), Q_ARG(int, 3)));
    // 2 + 3 = 5 comes back from the child and is multiplied by 10. calls stays at 1 because the
    // inner add runs in the child.
    QCOMPARE(result, 50);
    QCOMPARE(parent.calls, 1);
    ProcLink::cancleReflect(&parent);
}

void TestProcLink::plainMessagesBothWays()
{
    ProcLink link;
    QVERIFY(startChild(link));
    QSignalSpy lines(&link, &ProcLink::readyRead);

    QVERIFY(link.invokeMethod(QStringLiteral("calc"), QStringLiteral("say"), QGenericReturnArgument(),
                              Q_ARG(QString, QStringLiteral("x\ny"))));
    QCOMPARE(lines.count(), 1);
    // The line break survives the trip from child to parent.
    QCOMPARE(lines.at(0).at(0).toString(), QStringLiteral("x\ny"));

    link.sendInfo(QStringLiteral("p\nq"));
    QString last;
    QVERIFY(link.invokeMethod(QStringLiteral("calc"), QStringLiteral("lastMessage"),
                              Q_RETURN_ARG(QString, last)));
    // The child decoded the parent's message back to its line break before passing it to record.
    QCOMPARE(last, QStringLiteral("p\nq"));
}

void TestProcLink::replyAndPlainLineInOneRead()
{
    ProcLink link;
    QVERIFY(startChild(link));
    QSignalSpy lines(&link, &ProcLink::readyRead);

    int written = 0;
    QVERIFY(link.invokeMethod(QStringLiteral("calc"), QStringLiteral("writeRaw"), Q_RETURN_ARG(int, written),
                              Q_ARG(QString, QStringLiteral("{\"command\":\"methodReturn\",\"requestID\":41}\nhello\n"))));
    QVERIFY(written > 0);
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.at(0).at(0).toString(), QStringLiteral("hello"));
}

void TestProcLink::malformedLinesAreDropped_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("announced");

    // Rows marked false are well-formed commands with a bad or missing field, which must be
    // dropped silently. Rows marked true do not parse as a command and are announced as plain
    // text, including 200000 nested brackets.
    QTest::newRow("reply with a text id") << R"({"command":"methodReturn","requestID":"0"})" << false;
    QTest::newRow("call without member") << R"({"command":"invokeMethod","objectName":"parent","applyID":0})" << false;
    QTest::newRow("call with text for an int")
        << R"({"command":"invokeMethod","objectName":"parent","member":"add","val0":{"name":"int","data":"1"},)"
           R"("val1":{"name":"int","data":2},"applyID":0})" << false;
    QTest::newRow("call with a text id")
        << R"({"command":"invokeMethod","objectName":"parent","member":"add","val0":{"name":"int","data":1},)"
           R"("val1":{"name":"int","data":2},"applyID":"0"})" << false;
    QTest::newRow("deep nesting is plain text") << QString(200000, QLatin1Char('[')) << true;
    QTest::newRow("broken JSON is plain text") << R"({"command":)" << true;
    QTest::newRow("command not a text") << R"({"command":5})" << true;
}

void TestProcLink::malformedLinesAreDropped()
{
    QFETCH(QString, line);
    QFETCH(bool, announced);

    ParentService parent(QStringLiteral("parent"));
    ProcLink::registerReflect(&parent);
    ProcLink link;
    QVERIFY(startChild(link));
    QSignalSpy lines(&link, &ProcLink::readyRead);

    int written = 0;
    QVERIFY(link.invokeMethod(QStringLiteral("calc"), QStringLiteral("writeRaw"), Q_RETURN_ARG(int, written),
                              Q_ARG(QString, line + QLatin1Char('\n'))));
    int sum = 0;
    // A following call checks that the channel still works after the bad line.
    QVERIFY(link.invokeMethod(QStringLiteral("calc"), QStringLiteral("add"), Q_RETURN_ARG(int, sum),
                              Q_ARG(int, 1), Q_ARG(int, 1)));
    QCOMPARE(sum, 2);
    QCOMPARE(parent.calls, 0);
    QCOMPARE(lines.count(), announced ? 1 : 0);
    if (announced)
        QCOMPARE(lines.at(0).at(0).toString(), line);
    ProcLink::cancleReflect(&parent);
}

void TestProcLink::oneWayCallIsCarriedOut()
{
    ParentService parent(QStringLiteral("parent"));
    ProcLink::registerReflect(&parent);
    ProcLink link;
    QVERIFY(startChild(link));
    QSignalSpy lines(&link, &ProcLink::readyRead);

    // A call without an applyID is still carried out and announced, and the child waits for no
    // reply.
    const QString request = QStringLiteral(R"({"command":"invokeMethod","objectName":"parent","member":"add",)"
                                           R"("val0":{"name":"int","data":1},"val1":{"name":"int","data":2}})");
    int written = 0;
    QVERIFY(link.invokeMethod(QStringLiteral("calc"), QStringLiteral("writeRaw"), Q_RETURN_ARG(int, written),
                              Q_ARG(QString, request + QLatin1Char('\n'))));
    QCOMPARE(parent.calls, 1);
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.at(0).at(0).toString(), request);
    ProcLink::cancleReflect(&parent);
}

void TestProcLink::pathWithBlankStarts()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("dir with blank"));
    QVERIFY(QDir().mkpath(folder));
    const QString copy = folder + QStringLiteral("/proc link child");
    QVERIFY(QFile::copy(QString::fromLocal8Bit(childPath), copy));

    ProcLink link(copy, nullptr);
    link.setArguments({QStringLiteral("--tag"), QStringLiteral("two words")});
    QVERIFY(link.start()->waitForStarted(10000));
    QString tag;
    QVERIFY(link.invokeMethod(QStringLiteral("calc"), QStringLiteral("tag"), Q_RETURN_ARG(QString, tag)));
    QCOMPARE(tag, QStringLiteral("two words"));
}

void TestProcLink::registry()
{
    // A process that never runs: calls are carried out here, their replies go nowhere.
    QProcess idle;
    // The link sits on a process that never starts, and onInvokeMethod is fed directly, so only
    // the registry lookup is tested.
    ProcLink link(&idle, nullptr);
    const auto callOf = [](const char *name) {
        return QStringLiteral(R"({"command":"invokeMethod","objectName":"%1","member":"add","ret":{"name":"int","data":0},)"
                              R"("val0":{"name":"int","data":1},"val1":{"name":"int","data":2},"applyID":0})")
            .arg(QLatin1String(name));
    };

    ParentService first(QStringLiteral("x"));
    ParentService second(QStringLiteral("x"));
    ProcLink::registerReflect(&first);
    link.onInvokeMethod(callOf("x"));
    QCOMPARE(first.calls, 1);

    // Registering a second object under the same name replaces the first in the registry.
    ProcLink::registerReflect(&second);
    link.onInvokeMethod(callOf("x"));
    QCOMPARE(second.calls, 1);
    QCOMPARE(first.calls, 1);

    // "x" now names the second object, and that entry is what goes.
    ProcLink::cancleReflect(&first);
    // Cancelling the first object removed the entry that now names the second, so this call
    // reaches no one.
    link.onInvokeMethod(callOf("x"));
    QCOMPARE(second.calls, 1);

    {
        // The object registers and is destroyed without cancelling. The calls that follow, to its
        // name, with non-JSON text and with an empty string, only need to return.
        ParentService gone(QStringLiteral("gone"));
        ProcLink::registerReflect(&gone);
    }
    link.onInvokeMethod(callOf("gone"));
    link.onInvokeMethod(QStringLiteral("not a call"));
    link.onInvokeMethod(QString());
}

KV_TEST_MAIN(TestProcLink)
#include "TestProcLink.moc"
