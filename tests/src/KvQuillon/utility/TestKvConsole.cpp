/*
 * Exercises the console that collects Qt log messages into a read-only text view. Each test gets a
 * fresh console: init sets up the base library, notes the message handler in force and then takes
 * KvConsole::instance(), and cleanup destroys that console and resets the language. Messages
 * arrive in two ways. Calls to qOutput are checked through a spy on the output signal. Calls to
 * qDebug, qWarning and qCritical are checked by reading the view back with shownLines, and
 * QTRY_COMPARE keeps polling so that lines shown only after event processing are still counted.
 */
#include "CustomTextEdit.h"
#include "KvBaseUtil.h"
#include "KvConsole.h"
#include "KvTranslator.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextTable>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

#include "KvTestRegistry.h"

namespace {

// Splits the view's plain text at line breaks. A console whose widget is not a QTextEdit gives an
// empty list rather than a null dereference.
QStringList shownLines(KvConsole *console)
{
    auto *text = qobject_cast<QTextEdit *>(console->widget());
    return text ? text->toPlainText().split(QLatin1Char('\n')) : QStringList();
}

//! Writes numbered messages of every kind but fatal from a thread of its own.
class KvWriter : public QThread
{
public:
    KvWriter(int id, int count)
        : m_id(id)
        , m_count(count)
    {
    }

protected:
    void run() override
    {
        for (int i = 0; i < m_count; ++i) {
            const QString text = QStringLiteral("writer %1 line %2").arg(m_id).arg(i);
            switch (i % 3) {
            case 0:
                qDebug().noquote() << text;
                break;
            case 1:
                qWarning().noquote() << text;
                break;
            default:
                qCritical().noquote() << text;
                break;
            }
        }
    }

private:
    int m_id;
    int m_count;
};

// Used as a QTRY condition: the count reaches its target only once every queued message has been
// shown.
int linesWith(KvConsole *console, const QString &mark)
{
    const QStringList lines = shownLines(console);
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const QString &line) { return line.contains(mark); }));
}

} // namespace

class TestKvConsole : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void builtWhenInitialised();
    void emptyWithoutBaseLibrary();
    void prefixesAndLineBreaks_data();
    void prefixesAndLineBreaks();
    void unicodeStaysIntact();
    void workerThreadsInOrder();
    void handlerGivenBack();
    void clearFromContextMenu();
    void pairTable();
    void titleFollowsLanguage();

private:
    // QPointer turns null when the console is destroyed, so cleanup's delete does nothing after
    // tests that already deleted it.
    QPointer<KvConsole> m_console;
    // Handler in force before the console was created; handlerGivenBack expects it back once the
    // console is gone.
    QtMessageHandler m_handlerBefore = nullptr;
};

void TestKvConsole::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Pellow"));
    KvTranslator::instance().setTranslationFolder(qEnvironmentVariable("KV_BIN_DIR")
                                                  + QStringLiteral("/translations"));
}

void TestKvConsole::init()
{
    KvBaseUtil::init();
    // qInstallMessageHandler returns the handler it replaces, so installing null and then
    // reinstalling the result reads the current handler without changing it. This has to happen
    // before instance() creates the console, which the tests expect to install its own handler.
    m_handlerBefore = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(m_handlerBefore);
    m_console = KvConsole::instance();
}

void TestKvConsole::cleanup()
{
    delete m_console.data();
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

void TestKvConsole::builtWhenInitialised()
{
    QCOMPARE(KvConsole::instance(), m_console.data());
    QCOMPARE(m_console->objectName(), QStringLiteral("KvConsole"));
    QCOMPARE(m_console->windowTitle(), QStringLiteral("Console"));
    auto *text = qobject_cast<CustomTextEdit *>(m_console->widget());
    QVERIFY(text);
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->font().family(), QStringLiteral("simsun"));
    QCOMPARE(text->font().pointSize(), 9);
    QCOMPARE(text->sizeHint(), QSize(100, 30));
}

void TestKvConsole::emptyWithoutBaseLibrary()
{
    // Deleting first makes the next instance() call build a new console while the base library is
    // finished. The following init() calls KvBaseUtil::init again.
    delete m_console.data();
    KvBaseUtil::finish();
    m_console = KvConsole::instance();
    QVERIFY(!m_console->widget());
    QCOMPARE(m_console->windowTitle(), QStringLiteral("Form"));
    QCOMPARE(m_console->size(), QSize(400, 300));
    // No handler of the console: a message reaches no console.
    QSignalSpy output(m_console.data(), &KvConsole::output);
    qDebug("not for the console");
    // Lets any queued delivery run before counting, so a late signal would still be caught.
    QCoreApplication::processEvents();
    QCOMPARE(output.count(), 0);
}

void TestKvConsole::prefixesAndLineBreaks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");

    // Debug and info rows expect no prefix and the other kinds a prefix. Line breaks are dropped,
    // so "first\nsecond\r\n" becomes "firstsecond". A two-character "a\n" keeps its break while
    // the three-character "ab\n" loses it.
    QTest::newRow("debug") << int(QtDebugMsg) << "plain" << "plain";
    QTest::newRow("info") << int(QtInfoMsg) << "info" << "info";
    QTest::newRow("warning, two lines") << int(QtWarningMsg) << "first\nsecond\r\n"
                                        << "Warning: firstsecond";
    QTest::newRow("critical") << int(QtCriticalMsg) << "bad" << "Critical: bad";
    QTest::newRow("fatal") << int(QtFatalMsg) << "gone" << "Fatal: gone";
    QTest::newRow("short debug keeps its break") << int(QtDebugMsg) << "a\n" << "a\n";
    QTest::newRow("three characters lose it") << int(QtDebugMsg) << "ab\n" << "ab";
}

void TestKvConsole::prefixesAndLineBreaks()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QString, expected);

    QSignalSpy output(m_console.data(), &KvConsole::output);
    // Calling qOutput directly formats the message without going through qFatal, so the fatal row
    // can run without ending the test.
    m_console->qOutput(QtMsgType(type), message);
    QCOMPARE(output.count(), 1);
    QCOMPARE(output.first().first().toString(), expected);
}

void TestKvConsole::unicodeStaysIntact()
{
    const QString message = QStringLiteral("打开文件 /数据/测线 7/原始.sgy — ok");
    qWarning().noquote() << message;
    // last() is the final line of the view, so the whole message, non-ASCII characters included,
    // must arrive unbroken on one line after its prefix.
    QTRY_COMPARE(shownLines(m_console).last(), QStringLiteral("Warning: ") + message);
}

void TestKvConsole::workerThreadsInOrder()
{
    const int count = 200;
    std::vector<std::unique_ptr<KvWriter>> writers;
    for (int id = 0; id < 3; ++id)
        writers.push_back(std::make_unique<KvWriter>(id, count));
    for (auto &writer : writers)
        writer->start();
    for (auto &writer : writers)
        QVERIFY(writer->wait(30000));
    // Three writers of 200 lines each must give 600 marked lines before the order check starts.
    QTRY_COMPARE(linesWith(m_console, QStringLiteral("writer ")), 3 * count);

    // Each writer's lines arrive in the order written, with the prefix of their kind.
    const QStringList lines = shownLines(m_console);
    for (int id = 0; id < 3; ++id) {
        const QString mark = QStringLiteral("writer %1 ").arg(id);
        QStringList own;
        // Lines from different writers may interleave in the view; only each writer's own sequence
        // is required to keep its order.
        for (const QString &line : lines) {
            if (line.contains(mark))
                own << line;
        }
        QCOMPARE(own.size(), count);
        for (int i = 0; i < count; ++i) {
            static const QStringList prefixes{QString(), QStringLiteral("Warning: "),
                                              QStringLiteral("Critical: ")};
            QCOMPARE(own.at(i), prefixes.at(i % 3) + mark + QStringLiteral("line %1").arg(i));
        }
    }
}

void TestKvConsole::handlerGivenBack()
{
    // The handler is read the same way as in init. While the console exists it must differ from
    // the earlier handler, and after the delete it must equal it again.
    QtMessageHandler current = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(current);
    QVERIFY(current != m_handlerBefore);  // the console's own

    delete m_console.data();
    current = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(current);
    QVERIFY(current == m_handlerBefore);
}

void TestKvConsole::clearFromContextMenu()
{
    qDebug("one line");
    QTRY_COMPARE(shownLines(m_console), QStringList{"one line"});
    auto *text = qobject_cast<CustomTextEdit *>(m_console->widget());
    // createContextMenu hands back a menu the caller owns, and the unique_ptr deletes it at scope
    // end.
    std::unique_ptr<QMenu> menu(text->createContextMenu());
    const QList<QAction *> actions = menu->actions();
    QVERIFY(actions.size() > 2);
    // The last entry must be Clear, preceded by a separator, with no shortcut.
    QVERIFY(actions.at(actions.size() - 2)->isSeparator());
    QAction *clear = actions.last();
    QCOMPARE(clear->text(), QStringLiteral("Clear"));
    QVERIFY(clear->shortcut().isEmpty());
    clear->trigger();
    QVERIFY(text->toPlainText().isEmpty());
    // Clearing empties the text but keeps the same widget in the console.
    QCOMPARE(m_console->widget(), text);

    // The real menu, run at the event's position, offers the same entry.
    QString offered;
    // If the context-menu handler runs the popup in its own event loop, sendEvent returns only
    // after the popup closes. This 10 ms timer records the last entry of the active popup and
    // closes it.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            offered = popup->actions().last()->text();
            popup->close();
        }
    });
    poll.start(10);
    const QPoint at(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, text->mapToGlobal(at));
    // QTextEdit takes context-menu events on its viewport, so the event goes there with both the
    // local and the global position.
    QApplication::sendEvent(text->viewport(), &event);
    QCOMPARE(offered, QStringLiteral("Clear"));
}

void TestKvConsole::pairTable()
{
    auto *text = qobject_cast<QTextEdit *>(m_console->widget());
    // An empty list and a single entry have no pair to show and add no table frame.
    m_console->outputPairInfos({});
    m_console->outputPairInfos({QStringLiteral("alone")});
    QVERIFY(text->document()->rootFrame()->childFrames().isEmpty());

    // Five entries make two pairs, Traces/1200 and Samples/2001. The trailing "odd" has no partner
    // and is left out, giving a 2 by 2 table without a border.
    m_console->outputPairInfos({"Traces", "1200", "Samples", "2001", "odd"});
    const QList<QTextFrame *> frames = text->document()->rootFrame()->childFrames();
    QCOMPARE(frames.size(), 1);
    auto *table = qobject_cast<QTextTable *>(frames.first());
    QVERIFY(table);
    QCOMPARE(table->rows(), 2);
    QCOMPARE(table->columns(), 2);
    QCOMPARE(table->format().border(), 0.0);
    // Selects a cell's whole text by anchoring at its first position and extending to its last.
    const auto cell = [&](int row, int column) {
        QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
        cursor.setPosition(table->cellAt(row, column).lastCursorPosition().position(),
                           QTextCursor::KeepAnchor);
        return cursor;
    };
    // Keys get ": " appended and are right-aligned; values are left-aligned.
    QCOMPARE(cell(0, 0).selectedText(), QStringLiteral("Traces: "));
    QCOMPARE(cell(0, 1).selectedText(), QStringLiteral("1200"));
    QCOMPARE(cell(1, 0).selectedText(), QStringLiteral("Samples: "));
    QCOMPARE(cell(1, 1).selectedText(), QStringLiteral("2001"));
    QCOMPARE(cell(0, 0).blockFormat().alignment(), Qt::AlignRight);
    QCOMPARE(cell(0, 1).blockFormat().alignment(), Qt::AlignLeft);
}

void TestKvConsole::titleFollowsLanguage()
{
    // Qt posts the language change to the top-level widgets.
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    // Delivers the posted LanguageChange events now instead of waiting for an event loop, so the
    // title can be checked at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(m_console->windowTitle(), QStringLiteral("控制台"));
    QSignalSpy output(m_console.data(), &KvConsole::output);
    m_console->qOutput(QtWarningMsg, QStringLiteral("x y"));
    // The warning prefix is translated along with the title.
    QCOMPARE(output.first().first().toString(), QStringLiteral("警告：x y"));
    KvTranslator::instance().setLanguageType(KvTranslator::English);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(m_console->windowTitle(), QStringLiteral("Console"));
}

KV_TEST_MAIN(TestKvConsole)
#include "TestKvConsole.moc"
