// Loaded by Qt into the real program under test, so that a test can watch and drive it
// from outside. A Qt application started with QT_LOAD_TESTABILITY=1 loads the library
// named "qttestability" from the library search path and calls its qt_testability_init
// while the application object is made, before the program's own start-up runs. The
// program itself carries no test code.
//
// On its standard output the hook writes one "key=value" line per event:
//   buttons=<a>|<b>|...      the texts of the buttons of the message box that follows
//   box=<title>|<text>       a message box, answered at once as Enter would, or with the
//                            next button named in KV_HOOK_ANSWERS (such as "No,Yes")
//   window=<title>           the main window was shown (then position=, size=, desktop=)
//   position=<x>,<y>         where the main window stands, its frame included
//   size=<w>,<h>             the main window's size, without its frame
//   libraries=<a>|<b>|...    the folders Qt looks for plugins in
//   desktop=<w>,<h>          the size of the desktop
//   grabbed=<path>           a picture of the screen was saved
//   closed=<0|1>             the main window was asked to close; 1 when it did
//   closing=<title>          the main window received a request to close, from anywhere
// and it reads commands, one a line, on its standard input:
//   grab <path>              saves a picture of the screen (of the window offscreen)
//   close                    closes the main window as the user would

#include "KvMessageBox.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QMetaEnum>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <cstdio>

namespace {

void report(const QString &key, const QString &value)
{
    QString line = value;
    line.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    std::fputs((key + QLatin1Char('=') + line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

QWidget *mainWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("KvQuillon") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QString pair(int first, int second)
{
    return QStringLiteral("%1,%2").arg(first).arg(second);
}

void reportWindow(QWidget *window)
{
    const QPoint position = window->frameGeometry().topLeft();
    const QSize desktop = QApplication::desktop()->size();
    report(QStringLiteral("window"), window->windowTitle());
    report(QStringLiteral("position"), pair(position.x(), position.y()));
    report(QStringLiteral("size"), pair(window->width(), window->height()));
    report(QStringLiteral("libraries"), QCoreApplication::libraryPaths().join(QLatin1Char('|')));
    report(QStringLiteral("desktop"), pair(desktop.width(), desktop.height()));
}

void grab(const QString &path)
{
    QPixmap picture;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        picture = screen->grabWindow(0);
    QWidget *window = mainWindow();
    if ((picture.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen"))
        && window)
        picture = window->grab();
    report(QStringLiteral("grabbed"), picture.save(path) ? path : QString());
}

void command(const QString &line)
{
    if (line.startsWith(QLatin1String("grab "))) {
        grab(line.mid(5));
    } else if (line == QLatin1String("close")) {
        QWidget *window = mainWindow();
        report(QStringLiteral("closed"), QString::number(window && window->close()));
    }
}

// Buttons named in KV_HOOK_ANSWERS, for the boxes in the order they come.
QList<QMessageBox::StandardButton> &answers()
{
    static QList<QMessageBox::StandardButton> queue;
    return queue;
}

void readAnswers()
{
    const QMetaObject &box = QMessageBox::staticMetaObject;
    const QMetaEnum buttons = box.enumerator(box.indexOfEnumerator("StandardButtons"));
    const QString names = qEnvironmentVariable("KV_HOOK_ANSWERS");
    for (const QString &name : names.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool known = false;
        const int button = buttons.keyToValue(name.trimmed().toLatin1().constData(), &known);
        answers() << (known ? QMessageBox::StandardButton(button) : QMessageBox::NoButton);
    }
}

QMessageBox::StandardButton answerBox(const KvMessageBox::Request &request)
{
    report(QStringLiteral("buttons"), request.buttonTexts.join(QLatin1Char('|')));
    report(QStringLiteral("box"), request.title + QLatin1Char('|') + request.text);
    return answers().isEmpty() ? QMessageBox::NoButton : answers().takeFirst();
}

class KvProgramHook : public QObject
{
public:
    KvProgramHook()
        : QObject(qApp)
        , m_input(STDIN_FILENO, QSocketNotifier::Read, this)
    {
        qApp->installEventFilter(this);
        connect(&m_input, &QSocketNotifier::activated, this, [this] { readCommands(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Close) || !watched->isWidgetType()
            || watched->objectName() != QLatin1String("KvQuillon"))
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (type == QEvent::Close)
            report(QStringLiteral("closing"), window->windowTitle());
        else if (window->isWindow()) // reported from the event loop, once it has its place
            QTimer::singleShot(0, window, [window] { reportWindow(window); });
        return false;
    }

private:
    void readCommands()
    {
        char buffer[4096];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            m_input.setEnabled(false);
            return;
        }
        m_pending += QByteArray(buffer, int(got));
        int end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
            m_pending.remove(0, end + 1);
            command(line);
        }
    }

    QSocketNotifier m_input;
    QByteArray m_pending;
};

} // namespace

extern "C" Q_DECL_EXPORT void qt_testability_init()
{
    readAnswers();
    KvMessageBox::setHandler(answerBox);
    new KvProgramHook;
}
