/*
 * Checks that ProcessSlotListener::onListen reads standard input line by line, emits one
 * listenerGet signal per line with the line break marker restored, and returns at end of input.
 * Each row swaps standard input for a pipe already filled with fixed bytes and closed for writing,
 * so onListen sees end of input and returns on its own. A QSignalSpy then gathers the emitted
 * texts in order and compares them with the expected list.
 */
#include "KvTestRegistry.h"
#include "ProcessSlotListener.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

//! Standard input replaced by a pipe that holds \a bytes and is closed for writing.
class InputFromBytes
{
public:
    // The whole input is written before anything reads it, so an input larger than the pipe's
    // buffer would block here; the rows are a few bytes each.
    explicit InputFromBytes(const QByteArray &bytes)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        const bool written = ::write(fds[1], bytes.constData(), size_t(bytes.size())) == bytes.size();
        ::close(fds[1]);
        // Keeps the real standard input so the destructor can put it back for later tests.
        m_saved = ::dup(STDIN_FILENO);
        // ok() is true only if all bytes were written, the old input was saved and the pipe now
        // sits on descriptor 0.
        m_ok = written && m_saved >= 0 && ::dup2(fds[0], STDIN_FILENO) == STDIN_FILENO;
        ::close(fds[0]);
        // Clears any end-of-file or error flag that an earlier row left on the stdio stream, so
        // reading starts again on the new descriptor.
        std::clearerr(stdin);
    }

    ~InputFromBytes()
    {
        // Restores only when a copy was saved; m_saved stays -1 if pipe() or dup() failed.
        if (m_saved >= 0) {
            ::dup2(m_saved, STDIN_FILENO);
            ::close(m_saved);
        }
        std::clearerr(stdin);
    }

    bool ok() const { return m_ok; }

private:
    int m_saved = -1;
    bool m_ok = false;
};

} // namespace

class TestProcessSlotListener : public QObject
{
    Q_OBJECT

private slots:
    void linesOfInput_data();
    void linesOfInput();
};

void TestProcessSlotListener::linesOfInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("two lines") << QByteArray("one\ntwo\n") << QStringList{"one", "two"};
    // Each "#return;" marker becomes a line break, so two markers on one line give one message
    // with two breaks.
    QTest::newRow("line break restored") << QByteArray("a#return;b#return;\n") << QStringList{"a\nb\n"};
    QTest::newRow("empty lines inside the input") << QByteArray("\n\nx\n") << QStringList{"", "", "x"};
    // A final line without a line feed is still delivered at end of input.
    QTest::newRow("last line without line feed") << QByteArray("x\nlast") << QStringList{"x", "last"};
    // The carriage return before the line feed is dropped from the message.
    QTest::newRow("CR LF") << QByteArray("x\r\n") << QStringList{"x"};
    QTest::newRow("UTF-8") << QByteArray::fromHex("c3bc e4b8ad 0a") << QStringList{QString::fromUtf8("ü中")};
    // Empty input emits no signal at all.
    QTest::newRow("no input") << QByteArray() << QStringList();
}

void TestProcessSlotListener::linesOfInput()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, messages);

    // Standard input must be replaced before the listener reads; the object lives to the end of
    // the row, so the real input comes back afterwards.
    InputFromBytes stdinReplaced(input);
    QVERIFY(stdinReplaced.ok());
    ProcessSlotListener listener;
    QSignalSpy got(&listener, &ProcessSlotListener::listenerGet);

    // Returns at the end of the input, with neither a flood of empty messages nor a hang.
    listener.onListen();

    QStringList received;
    for (const QList<QVariant> &arguments : qAsConst(got))
        received << arguments.at(0).toString();
    QCOMPARE(received, messages);
}

KV_TEST_MAIN(TestProcessSlotListener)
#include "TestProcessSlotListener.moc"
