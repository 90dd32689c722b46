/*
 * Routes the process's Qt messages into a dock of read-only text. The message handler runs on
 * whichever thread logs, reads the console pointer under the shared mutex, and queues qOutput onto
 * the console's thread. qOutput prefixes and flattens the text, then emits output, which appends
 * it as a paragraph. The console is made once through instance(); its destructor hands messages
 * back to the earlier handler.
 */
#include "KvConsole.h"

#include "CustomTextEdit.h"
#include "KvBaseUtil.h"

#include "ui_KvConsole.h"

#include <QMutex>
#include <QMutexLocker>
#include <QTextCursor>
#include <QTextTable>

namespace {

// The console and the handler it replaced. The handler runs on the writing thread; the
// mutex keeps the console from going between the handler's look and its post.
QRecursiveMutex consoleMutex;
KvConsole *console = nullptr;
QtMessageHandler previousHandler = nullptr;
// Kept apart from previousHandler, which is null when the default handler was the one replaced.
bool handlerInstalled = false;

// Looks up the console and posts under one lock, so the destructor cannot clear the pointer
// between the two steps.
void consoleMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    QMutexLocker lock(&consoleMutex);
    if (!console)
        return;
    // Queued, with its own copy of the text: the widget belongs to the GUI thread.
    KvConsole *target = console;
    QMetaObject::invokeMethod(
        target, [target, type, text] { target->qOutput(type, text); }, Qt::QueuedConnection);
}

// Debug and info messages get no prefix.
QString prefix(QtMsgType type)
{
    switch (type) {
    case QtWarningMsg:
        return KvConsole::tr("Warning: ");
    case QtCriticalMsg:
        return KvConsole::tr("Critical: ");
    case QtFatalMsg:
        return KvConsole::tr("Fatal: ");
    case QtDebugMsg:
    case QtInfoMsg:
        break;
    }
    return QString();
}

} // namespace

class KvConsole::KvConsolePrivate
{
public:
    explicit KvConsolePrivate(KvConsole *owner)
        : q(owner)
    {
        ui.setupUi(q);
    }

    void buildContents()
    {
        textEdit = new CustomTextEdit;
        q->setWidget(textEdit);
        connect(q, &KvConsole::output, textEdit, &QTextEdit::append);
        textEdit->setFont(QFont(QStringLiteral("simsun"), 9));
        textEdit->setReadOnly(true);
        q->setWindowTitle(KvConsole::tr("Console"));
    }

    KvConsole *q;
    Ui_KvConsole ui;
    CustomTextEdit *textEdit = nullptr;
};

// The lock keeps two callers from making two consoles.
KvConsole *KvConsole::instance()
{
    QMutexLocker lock(&consoleMutex);
    if (!console)
        console = new KvConsole;
    return console;
}

KvConsole::KvConsole()
    : d(new KvConsolePrivate(this))
{
    // Registers QtMsgType so that it can be carried as an argument of queued signals and slots.
    qRegisterMetaType<QtMsgType>("QtMsgType");
    // Without the base library, the console installs no handler and builds no text area, so later
    // output has nowhere to go.
    if (!KvBaseUtil::isInitialized())
        return;
    previousHandler = qInstallMessageHandler(consoleMessageHandler);
    handlerInstalled = true;
    d->buildContents();
}

KvConsole::~KvConsole()
{
    {
        QMutexLocker lock(&consoleMutex);
        if (handlerInstalled)
            qInstallMessageHandler(previousHandler);
        handlerInstalled = false;
        previousHandler = nullptr;
        console = nullptr;
    }
    delete d;
}

void KvConsole::qOutput(QtMsgType type, const QString &msg)
{
    QString line = prefix(type) + msg;
    // For example "ab\n" (three characters) becomes "ab", while "a\n" (two) is kept as it is.
    if (line.length() > 2) {
        line.remove(QLatin1Char('\n'));
        line.remove(QLatin1Char('\r'));
    }
    emit output(line);
}

void KvConsole::outputPairInfos(const QStringList &infos)
{
    if (infos.isEmpty() || !d->textEdit)
        return;
    // Inserts at the end of the document, after the lines already shown.
    QTextCursor cursor = d->textEdit->document()->rootFrame()->lastCursorPosition();
    if (cursor.isNull())
        return;
    // Five items give two rows, with the fifth ignored; a single item gives no table.
    const int rows = infos.size() / 2;
    if (rows == 0)
        return;
    QTextTableFormat format;
    format.setBorder(0);
    QTextTable *table = cursor.insertTable(rows, 2, format);
    QTextBlockFormat nameFormat;
    nameFormat.setAlignment(Qt::AlignRight);
    QTextBlockFormat valueFormat;
    valueFormat.setAlignment(Qt::AlignLeft);
    for (int row = 0; row < rows; ++row) {
        QTextCursor name = table->cellAt(row, 0).firstCursorPosition();
        name.setBlockFormat(nameFormat);
        // The name is right-aligned with ": " appended, so {"Traces", "120"} shows as "Traces: |
        // 120".
        name.insertText(infos.at(2 * row) + tr(":") + QLatin1Char(' '));
        QTextCursor value = table->cellAt(row, 1).firstCursorPosition();
        value.setBlockFormat(valueFormat);
        value.insertText(infos.at(2 * row + 1));
    }
}

void KvConsole::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        d->ui.retranslateUi(this);
        // Set after the form's texts so that it replaces any title the form gives.
        setWindowTitle(tr("Console"));
    }
    QDockWidget::changeEvent(event);
}
