// Loaded by Qt into the real program under test, so that a test can watch and drive it
// from outside. A Qt application started with QT_LOAD_TESTABILITY=1 loads the library
// named "qttestability" from the library search path and calls its qt_testability_init
// while the application object is made, before the program's own start-up runs. The
// program itself carries no test code.
//
// On its standard output the hook writes one "key=value" line per event:
//   buttons=<a>|<b>|...      the texts of the buttons of the message box that follows
//   box=<title>|<text>       a message box, answered at once as Enter would, or with the
//                            next button named in KV_HOOK_ANSWERS (such as "No,Yes"); with
//                            KV_HOOK_REAL_BOXES set the program's own boxes show instead
//   file=<caption>|<folder>  a file dialog, answered at once with the next name in
//                            KV_HOOK_FILES (names split by "|"), or cancelled when none is
//                            left; without KV_HOOK_FILES the program's own dialogs show
//   window=<title>           the main window was shown (then position=, size=, desktop=)
//   position=<x>,<y>         where the main window stands, its frame included
//   size=<w>,<h>             the main window's size, without its frame
//   libraries=<a>|<b>|...    the folders Qt looks for plugins in
//   desktop=<w>,<h>          the size of the desktop
//   dialog=<name>|<title>    a dialog was shown (its object name, which may be empty)
//   toplevel=<name>|<title>  another main window was shown, such as a tool's result window
//   project=<name>           a project was opened (empty when the open one was closed)
//   view=<title>             a view was added to the main window's work area
//   retitled=<title>         a view of the work area took a new title
//   triggered=<action>       an action was found enabled and will be triggered (for menu,
//                            its <title>|<entry>)
//   set=<widget>             a text field or number box of the top dialog was given a text
//   state=<action>|<e>|<c>   the action's state, enabled and checked each 0 or 1
//   dragged=<title>          a drag was made on the canvas of the view of that title
//   popup=<action>           the action's menu was shown beside its tool button, and painted
//   popdown=<title>          the menu on top (of that title, maybe empty) was closed
//   clicked=<button>         a button of the top dialog was found enabled and will be clicked
//   refused=<command>        a command found nothing to act on, or it was disabled
//   grabbed=<path>           a picture was saved (empty when saving failed)
//   selected=<view>|<text>   a row of an item view was found and will be clicked
//   text=<widget>|<text>     the text that a text field of the top dialog shows
//   menubar=<title>|<entry>|.. a menu of the menu bar was opened, with its entries' texts
//                            ("&" marks removed, separators left out); menubar= when closed
//   closed=<0|1>             the main window was asked to close; 1 when it did, 0 when it
//                            refused or waits for a modal dialog to end first
//   invoked=<object>|<member> a member of an object of the current view will be invoked
//   closing=<title>          the main window received a request to close, from anywhere
//   armed=<path>             cutonprogress was given (closeonprogress: armed=closeonprogress)
//   cut=<path>|<size>|<line> the file was cut as a job wrote that progress line
// and it reads commands, one a line, on its standard input:
//   grab <path>              saves a picture of the screen (of the window offscreen)
//   grabwindow <path>        saves a picture of the main window alone, drawn from its widgets
//   grabtitled <title>|<path> saves a picture of the visible window of that title (a dialog,
//                            a job's report), drawn from its widgets
//   trigger <action>         triggers the action of that object name, in the main window or
//                            in a module's page, from the event loop as a click would
//   menu <title>|<entry>     triggers the shown entry of that text in the main window's menu
//                            of that title, as trigger does; "&" marks are ignored in both
//                            (plugin actions have neither object name nor parent)
//   menubar <title>          opens the main window's menu of that title as a click on the
//                            menu bar does, to be pictured; "menubar" alone closes it again
//   set <widget> <text>      gives the text field of that object name in the top dialog
//                            the rest of the line as its text (a number box its number)
//   state <action>           reports the state of the action of that object name
//   drag <x1> <y1> <x2> <y2> [middle]
//                            drags with the left (or middle) button on the canvas of the
//                            current view of the work area, from and to plot positions of its
//                            top and left axes, through the canvas's event filters as the
//                            window system would deliver the mouse
//   popup <action>           shows the action's menu beside the tool button that shows the
//                            action, as the button's arrow does
//   popdown                  closes the menu on top
//   click <button>           clicks the button of that object name in the top dialog, from
//                            the event loop
//   selectrow <view> <row>   selects that row of the item view of that object name in the
//                            top dialog (then selected=<view>|<row>)
//   task <row>               shows the task tracker of that row of the task monitor, as its
//                            "Task Information" entry does (then task=<tracker title>)
//   grabdialog <path>        saves a picture of the top dialog alone, drawn from its widgets
//   select <view>|<text>     clicks, as the mouse would, the row of the item view of that
//                            object name in the top dialog whose first column shows the
//                            text, at any depth of a tree
//   text <widget>            reports the text of the text field of that object name in the
//                            top dialog
//   close                    closes the main window as the user would
//   closeonprogress          once the bar of the next progress dialog takes its first value
//                            below its maximum, keeps that dialog open past its end, as a
//                            long step would keep it, and closes the main window as close
//                            does from that dialog's own loop (then armed=closeonprogress)
//   invoke <object>|<member> invokes, from the event loop, the member without arguments (a
//                            slot, or a signal, which is emitted) of the object of that name
//                            in the current view of the work area
//   cutonprogress <size>|<path>
//                            cuts the file to that size as another program would, once, the
//                            moment a job of the task manager writes its first progress line
//                            ("__" and a percentage): on the job's own thread, so that the
//                            job reads on from there
// The top dialog is the modal one when there is one; else the widget is looked for in the
// active window, then in the other visible windows (a modeless dialog need not be active).
// Triggers and clicks wait for the event loop, since they may open a modal dialog, which
// then runs its own loop and still reads commands.

#include "KvAbstractJob.h"
#include "KvFileDialog.h"
#include "KvMessageBox.h"
#include "KvProjectManager.h"
#include "KvTaskManager.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDesktopWidget>
#include <QDialog>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaEnum>
#include <QMouseEvent>
#include <QMutex>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QScreen>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>

#include <unistd.h>

#include <cstdio>
#include <memory>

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

void grabWindow(const QString &path)
{
    QWidget *window = mainWindow();
    report(QStringLiteral("grabbed"), window && window->grab().save(path) ? path : QString());
}

//! The action of that object name: the main window's first, then those of the module pages,
//! which are top-level windows that are never shown. Two pages may carry an action of the
//! same name; one that sits in a menu or a gadget wins over one that is shown nowhere.
QAction *findAction(const QString &name)
{
    if (QWidget *window = mainWindow()) {
        if (auto *action = window->findChild<QAction *>(name))
            return action;
    }
    QAction *unshown = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        for (QAction *action : widget->findChildren<QAction *>(name)) {
            if (!action->associatedWidgets().isEmpty())
                return action;
            if (!unshown)
                unshown = action;
        }
    }
    return unshown;
}

//! The child of that name in the window the user works in: the modal one on top, else the
//! active window, else any visible window.
template <typename T>
T *topDialogChild(const QString &name)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal->findChild<T *>(name);
    QList<QWidget *> windows{QApplication::activeWindow()};
    windows += QApplication::topLevelWidgets();
    for (QWidget *window : qAsConst(windows)) {
        if (!window || !window->isVisible())
            continue;
        if (T *child = window->findChild<T *>(name))
            return child;
    }
    return nullptr;
}

void grabTitled(const QString &arguments)
{
    const int split = arguments.lastIndexOf(QLatin1Char('|'));
    const QString title = arguments.left(split);
    const QString path = arguments.mid(split + 1);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (split > 0 && widget->isVisible() && widget->windowTitle() == title) {
            report(QStringLiteral("grabbed"), widget->grab().save(path) ? path : QString());
            return;
        }
    }
    report(QStringLiteral("grabbed"), QString());
}

void trigger(const QString &name)
{
    QAction *action = findAction(name);
    if (!action || !action->isEnabled()) {
        report(QStringLiteral("refused"), QStringLiteral("trigger ") + name);
        return;
    }
    report(QStringLiteral("triggered"), name);
    QTimer::singleShot(0, action, &QAction::trigger);
}

QString plainText(QString text)
{
    return text.remove(QLatin1Char('&'));
}

//! The entry of that text in the main window's menu bar menu of that title; a hidden entry
//! of the same text, which no user can reach, is passed over.
QAction *findMenuEntry(const QString &title, const QString &entry)
{
    auto *window = qobject_cast<QMainWindow *>(mainWindow());
    if (!window)
        return nullptr;
    for (QAction *menuAction : window->menuBar()->actions()) {
        if (!menuAction->menu() || plainText(menuAction->text()) != plainText(title))
            continue;
        for (QAction *action : menuAction->menu()->actions()) {
            if (!action->isSeparator() && action->isVisible()
                && plainText(action->text()) == plainText(entry))
                return action;
        }
    }
    return nullptr;
}

void triggerEntry(const QString &arguments)
{
    QAction *action = findMenuEntry(arguments.section(QLatin1Char('|'), 0, 0),
                                    arguments.section(QLatin1Char('|'), 1));
    if (!action || !action->isEnabled()) {
        report(QStringLiteral("refused"), QStringLiteral("menu ") + arguments);
        return;
    }
    report(QStringLiteral("triggered"), arguments);
    QTimer::singleShot(0, action, &QAction::trigger);
}

//! Opens the menu bar's menu of that title, or with no title closes the open menu.
void openMenuBarMenu(const QString &title)
{
    if (title.isEmpty()) {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        report(QStringLiteral("menubar"), QString());
        return;
    }
    auto *window = qobject_cast<QMainWindow *>(mainWindow());
    QMenu *menu = nullptr;
    for (QAction *menuAction : window ? window->menuBar()->actions() : QList<QAction *>()) {
        if (menuAction->menu() && plainText(menuAction->text()) == plainText(title)) {
            window->activateWindow();
            window->menuBar()->setActiveAction(menuAction);
            menu = menuAction->menu();
            break;
        }
    }
    if (!menu || !menu->isVisible()) {
        report(QStringLiteral("refused"), QStringLiteral("menubar ") + title);
        return;
    }
    // Painted now, so that a picture taken next shows it.
    menu->repaint();
    QStringList entries{title};
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            entries << plainText(action->text());
    }
    report(QStringLiteral("menubar"), entries.join(QLatin1Char('|')));
}

void setText(const QString &arguments)
{
    const QString name = arguments.section(QLatin1Char(' '), 0, 0);
    const QString text = arguments.section(QLatin1Char(' '), 1);
    QWidget *field = topDialogChild<QWidget>(name);
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setText(text);
    else if (auto *edit = qobject_cast<QTextEdit *>(field))
        edit->setPlainText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->setPlainText(text);
    else if (auto *number = qobject_cast<QSpinBox *>(field))
        number->setValue(text.toInt());
    else if (auto *real = qobject_cast<QDoubleSpinBox *>(field))
        real->setValue(text.toDouble());
    else
        field = nullptr;
    report(field ? QStringLiteral("set") : QStringLiteral("refused"),
           field ? name : QStringLiteral("set ") + name);
}

void click(const QString &name)
{
    auto *button = topDialogChild<QAbstractButton>(name);
    if (!button || !button->isEnabled()) {
        report(QStringLiteral("refused"), QStringLiteral("click ") + name);
        return;
    }
    report(QStringLiteral("clicked"), name);
    QTimer::singleShot(0, button, [button] { button->click(); });
}

QWidget *topDialog()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (qobject_cast<QDialog *>(QApplication::activeWindow()))
        return QApplication::activeWindow();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(widget) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

void grabDialog(const QString &path)
{
    QWidget *dialog = topDialog();
    report(QStringLiteral("grabbed"), dialog && dialog->grab().save(path) ? path : QString());
}

void selectRow(const QString &arguments)
{
    const QString name = arguments.section(QLatin1Char('|'), 0, 0);
    const QString text = arguments.section(QLatin1Char('|'), 1);
    auto *view = topDialogChild<QAbstractItemView>(name);
    QAbstractItemModel *model = view ? view->model() : nullptr;
    const QModelIndexList found =
        model ? model->match(model->index(0, 0), Qt::DisplayRole, text, 1,
                             Qt::MatchExactly | Qt::MatchRecursive)
              : QModelIndexList();
    if (found.isEmpty()) {
        report(QStringLiteral("refused"), QStringLiteral("select ") + arguments);
        return;
    }
    report(QStringLiteral("selected"), arguments);
    const QPersistentModelIndex row = found.first();
    QTimer::singleShot(0, view, [view, row] {
        view->scrollTo(row);
        const QPoint at = view->visualRect(row).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        }
    });
}

void showText(const QString &name)
{
    QWidget *field = topDialogChild<QWidget>(name);
    QString text;
    if (auto *line = qobject_cast<QLineEdit *>(field))
        text = line->text();
    else if (auto *edit = qobject_cast<QTextEdit *>(field))
        text = edit->toPlainText();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        text = plain->toPlainText();
    else
        field = nullptr;
    report(field ? QStringLiteral("text") : QStringLiteral("refused"),
           field ? name + QLatin1Char('|') + text : QStringLiteral("text ") + name);
}

void reportState(const QString &name)
{
    const QAction *action = findAction(name);
    if (!action) {
        report(QStringLiteral("refused"), QStringLiteral("state ") + name);
        return;
    }
    report(QStringLiteral("state"), QStringLiteral("%1|%2|%3")
                                        .arg(name)
                                        .arg(int(action->isEnabled()))
                                        .arg(int(action->isChecked())));
}

//! The current sub-window of the main window's work area; the last one when none is current
//! (an inactive application has none).
QMdiSubWindow *currentView()
{
    QWidget *window = mainWindow();
    auto *area = window ? window->findChild<QMdiArea *>() : nullptr;
    if (!area)
        return nullptr;
    if (QMdiSubWindow *current = area->currentSubWindow())
        return current;
    const QList<QMdiSubWindow *> views = area->subWindowList();
    return views.isEmpty() ? nullptr : views.last();
}

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void drag(const QString &arguments)
{
    const QStringList words = arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QMdiSubWindow *view = currentView();
    auto *plot = view ? view->findChild<QwtPlot *>() : nullptr;
    QVector<double> numbers;
    bool numeric = words.size() >= 4;
    for (const QString &word : words.mid(0, 4)) {
        bool ok = false;
        numbers << word.toDouble(&ok);
        numeric = numeric && ok;
    }
    if (!plot || !numeric) {
        report(QStringLiteral("refused"), QStringLiteral("drag ") + arguments);
        return;
    }
    const Qt::MouseButton button =
        words.value(4) == QLatin1String("middle") ? Qt::MiddleButton : Qt::LeftButton;
    const auto pixel = [plot](double x, double y) {
        return QPoint(qRound(plot->transform(QwtPlot::xTop, x)),
                      qRound(plot->transform(QwtPlot::yLeft, y)));
    };
    const QPoint from = pixel(numbers.at(0), numbers.at(1));
    const QPoint to = pixel(numbers.at(2), numbers.at(3));
    QWidget *surface = plot->canvas();
    QEnterEvent enter(from, from, surface->mapToGlobal(from));
    QApplication::sendEvent(surface, &enter);
    sendMouse(surface, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    sendMouse(surface, QEvent::MouseButtonPress, from, button, button);
    sendMouse(surface, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
    sendMouse(surface, QEvent::MouseMove, to, Qt::NoButton, button);
    sendMouse(surface, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
    report(QStringLiteral("dragged"), view->windowTitle());
}

void invoke(const QString &arguments)
{
    const QString name = arguments.section(QLatin1Char('|'), 0, 0);
    const QByteArray member = arguments.section(QLatin1Char('|'), 1).toLatin1();
    QMdiSubWindow *view = currentView();
    QObject *target = view ? view->findChild<QObject *>(name) : nullptr;
    const QByteArray signature = member + "()";
    if (!target || member.isEmpty()
        || target->metaObject()->indexOfMethod(signature.constData()) < 0) {
        report(QStringLiteral("refused"), QStringLiteral("invoke ") + arguments);
        return;
    }
    report(QStringLiteral("invoked"), arguments);
    QTimer::singleShot(0, target, [target, member] {
        QMetaObject::invokeMethod(target, member.constData());
    });
}

//! The menu that popup showed, until it has painted itself, with its action's name.
struct ShownPopup
{
    QPointer<QMenu> menu;
    QString action;
};

ShownPopup &shownPopup()
{
    static ShownPopup shown;
    return shown;
}

void popup(const QString &name)
{
    QAction *action = findAction(name);
    QToolButton *button = nullptr;
    for (QWidget *widget : action ? action->associatedWidgets() : QList<QWidget *>()) {
        if (auto *tool = qobject_cast<QToolButton *>(widget); tool && tool->isVisible())
            button = tool;
    }
    if (!button || !action->menu()) {
        report(QStringLiteral("refused"), QStringLiteral("popup ") + name);
        return;
    }
    // Told once the menu has painted itself, so that a picture taken next shows it.
    shownPopup() = {action->menu(), name};
    action->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void popdown()
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu) {
        report(QStringLiteral("refused"), QStringLiteral("popdown"));
        return;
    }
    menu->close();
    report(QStringLiteral("popdown"), menu->title());
}

void selectRowNumber(const QString &arguments)
{
    const QString name = arguments.section(QLatin1Char(' '), 0, 0);
    bool number = false;
    const int row = arguments.section(QLatin1Char(' '), 1).toInt(&number);
    auto *view = topDialogChild<QAbstractItemView>(name);
    if (!view || !number || !view->model() || row < 0 || row >= view->model()->rowCount()) {
        report(QStringLiteral("refused"), QStringLiteral("selectrow ") + arguments);
        return;
    }
    view->selectionModel()->select(view->model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect
                                       | QItemSelectionModel::Rows);
    report(QStringLiteral("selected"), name + QLatin1Char('|') + QString::number(row));
}

// The monitor is found by its class name, so that the hook needs none of its headers.
void showTask(const QString &argument)
{
    QWidget *window = mainWindow();
    QDockWidget *monitor = nullptr;
    for (QDockWidget *dock : window ? window->findChildren<QDockWidget *>()
                                    : QList<QDockWidget *>()) {
        if (dock->inherits("KvTaskMonitor"))
            monitor = dock;
    }
    auto *view = monitor ? monitor->findChild<QAbstractItemView *>() : nullptr;
    bool number = false;
    const int row = argument.toInt(&number);
    if (!view || !number || row < 0 || row >= view->model()->rowCount()) {
        report(QStringLiteral("refused"), QStringLiteral("task ") + argument);
        return;
    }
    view->setCurrentIndex(view->model()->index(row, 0));
    QMetaObject::invokeMethod(monitor, "showJobInformation");
    QString title;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("KvTaskTracker") && widget->isVisible())
            title = widget->windowTitle();
    }
    report(QStringLiteral("task"), title);
}

// The cut that cutonprogress arms; the first progress line of a job takes it.
struct PendingCut
{
    QMutex mutex;
    QString path;
    qint64 size = -1;
};

PendingCut &pendingCut()
{
    static PendingCut cut;
    return cut;
}

// On the job's thread, as it writes the line.
void cutAtProgress(const QString &line)
{
    if (!line.startsWith(QLatin1String("__")))
        return;
    PendingCut &cut = pendingCut();
    QMutexLocker lock(&cut.mutex);
    if (cut.size < 0)
        return;
    const bool done = QFile::resize(cut.path, cut.size);
    report(QStringLiteral("cut"), done ? cut.path + QLatin1Char('|') + QString::number(cut.size)
                                             + QLatin1Char('|') + line
                                       : QString());
    cut.size = -1;
}

void cutOnProgress(const QString &argument)
{
    bool number = false;
    const qint64 size = argument.section(QLatin1Char('|'), 0, 0).toLongLong(&number);
    const QString path = argument.section(QLatin1Char('|'), 1);
    if (!number || size < 0 || path.isEmpty()) {
        report(QStringLiteral("refused"), QStringLiteral("cutonprogress ") + argument);
        return;
    }
    {
        QMutexLocker lock(&pendingCut().mutex);
        pendingCut().path = path;
        pendingCut().size = size;
    }
    static bool watching = false;
    if (!watching) {
        watching = true;
        QObject::connect(&KvTaskManager::instance(), &KvTaskManager::taskAdded, qApp,
                         [](KvAbstractJob *job) {
                             QObject::connect(job, &KvAbstractJob::outputInfo, job,
                                              cutAtProgress, Qt::DirectConnection);
                         });
    }
    report(QStringLiteral("armed"), path);
}

void closeMainWindow()
{
    QWidget *window = mainWindow();
    report(QStringLiteral("closed"), QString::number(window && window->close()));
}

// Set by closeonprogress; the next progress dialog shown takes it.
bool &closeOnProgress()
{
    static bool armed = false;
    return armed;
}

void armCloseOnProgress()
{
    closeOnProgress() = true;
    report(QStringLiteral("armed"), QStringLiteral("closeonprogress"));
}

// The bar's first value comes queued from the worker and is set inside the dialog's loop;
// kept open from then on, the dialog still runs when the close comes, however fast the
// worker was.
void closeOnFirstValue(QProgressDialog *dialog)
{
    auto *bar = dialog->findChild<QProgressBar *>();
    if (!closeOnProgress() || !bar)
        return;
    closeOnProgress() = false;
    auto done = std::make_shared<bool>(false);
    QObject::connect(bar, &QProgressBar::valueChanged, dialog, [dialog, done](int value) {
        if (*done || value < 0 || value >= dialog->maximum())
            return;
        *done = true;
        dialog->setAutoReset(false);
        dialog->setAutoClose(false);
        QTimer::singleShot(0, dialog, closeMainWindow);
    });
}

void command(const QString &line)
{
    const QString verb = line.section(QLatin1Char(' '), 0, 0);
    const QString rest = line.section(QLatin1Char(' '), 1);
    if (verb == QLatin1String("grab")) {
        grab(rest);
    } else if (verb == QLatin1String("grabwindow")) {
        grabWindow(rest);
    } else if (verb == QLatin1String("grabtitled")) {
        grabTitled(rest);
    } else if (verb == QLatin1String("menubar")) {
        openMenuBarMenu(rest);
    } else if (verb == QLatin1String("trigger")) {
        trigger(rest);
    } else if (verb == QLatin1String("menu")) {
        triggerEntry(rest);
    } else if (verb == QLatin1String("set")) {
        setText(rest);
    } else if (verb == QLatin1String("click")) {
        click(rest);
    } else if (verb == QLatin1String("selectrow")) {
        selectRowNumber(rest);
    } else if (verb == QLatin1String("task")) {
        showTask(rest);
    } else if (verb == QLatin1String("grabdialog")) {
        grabDialog(rest);
    } else if (verb == QLatin1String("select")) {
        selectRow(rest);
    } else if (verb == QLatin1String("text")) {
        showText(rest);
    } else if (verb == QLatin1String("state")) {
        reportState(rest);
    } else if (verb == QLatin1String("drag")) {
        drag(rest);
    } else if (verb == QLatin1String("popup")) {
        popup(rest);
    } else if (verb == QLatin1String("cutonprogress")) {
        cutOnProgress(rest);
    } else if (verb == QLatin1String("invoke")) {
        invoke(rest);
    } else if (line == QLatin1String("closeonprogress")) {
        armCloseOnProgress();
    } else if (line == QLatin1String("popdown")) {
        popdown();
    } else if (line == QLatin1String("close")) {
        closeMainWindow();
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

// Names given in KV_HOOK_FILES, for the file dialogs in the order they come.
QStringList &files()
{
    static QStringList queue;
    return queue;
}

QStringList answerFileDialog(const KvFileDialog::Request &request)
{
    report(QStringLiteral("file"), request.caption + QLatin1Char('|') + request.directory);
    return files().isEmpty() ? QStringList() : QStringList{files().takeFirst()};
}

void reportProject(const KvProjectDefine &project)
{
    report(QStringLiteral("project"), project.isValid() ? project.name : QString());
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
        if (type == QEvent::Paint && shownPopup().menu && watched == shownPopup().menu.data()) {
            const QString name = shownPopup().action;
            shownPopup() = {};
            QTimer::singleShot(0, [name] { report(QStringLiteral("popup"), name); });
            return false;
        }
        if (type == QEvent::WindowTitleChange) {
            if (auto *view = qobject_cast<QMdiSubWindow *>(watched))
                report(QStringLiteral("retitled"), view->windowTitle());
            return false;
        }
        if ((type != QEvent::Show && type != QEvent::Close) || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (type == QEvent::Show)
            reportShown(widget);
        if (type == QEvent::Close && widget->objectName() == QLatin1String("KvQuillon"))
            report(QStringLiteral("closing"), widget->windowTitle());
        return false;
    }

private:
    void reportShown(QWidget *widget)
    {
        if (auto *dialog = qobject_cast<QDialog *>(widget)) {
            report(QStringLiteral("dialog"),
                   dialog->objectName() + QLatin1Char('|') + dialog->windowTitle());
            if (auto *progress = qobject_cast<QProgressDialog *>(dialog))
                closeOnFirstValue(progress);
        } else if (widget->isWindow() && qobject_cast<QMainWindow *>(widget)
                   && widget->objectName() != QLatin1String("KvQuillon")) {
            report(QStringLiteral("toplevel"),
                   widget->objectName() + QLatin1Char('|') + widget->windowTitle());
        } else if (auto *view = qobject_cast<QMdiSubWindow *>(widget)) {
            // Titled once the work area has placed it.
            QTimer::singleShot(0, view, [view] {
                report(QStringLiteral("view"), view->windowTitle());
            });
        } else if (widget->isWindow() && widget->objectName() == QLatin1String("KvQuillon")) {
            // Reported from the event loop, once it has its place. The program has started
            // up by now, its project manager included.
            QTimer::singleShot(0, widget, [widget] { reportWindow(widget); });
            if (!m_watchingProjects) {
                m_watchingProjects = true;
                connect(&KvProjectManager::instance(), &KvProjectManager::projectChanged, this,
                        &reportProject);
            }
        }
    }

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
    bool m_watchingProjects = false;
};

} // namespace

extern "C" Q_DECL_EXPORT void qt_testability_init()
{
    readAnswers();
    if (!qEnvironmentVariableIsSet("KV_HOOK_REAL_BOXES"))
        KvMessageBox::setHandler(answerBox);
    if (qEnvironmentVariableIsSet("KV_HOOK_FILES")) {
        files() = qEnvironmentVariable("KV_HOOK_FILES").split(QLatin1Char('|'),
                                                              Qt::SkipEmptyParts);
        KvFileDialog::setHandler(answerFileDialog);
    }
    new KvProgramHook;
}
