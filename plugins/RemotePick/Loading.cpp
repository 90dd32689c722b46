#include "Loading.h"
#include "ui_Loading.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

class LoadingPrivate
{
public:
    Ui_Loading form;
};

Loading::Loading(QWidget *parent)
    : QWidget(parent)
    , d(new LoadingPrivate)
{
    d->form.setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Shown while the helper does not answer, perhaps when the main window closes: it must
    // not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
}

Loading::~Loading() = default;

void Loading::centreOn(const QWidget *over)
{
    QRect area;
    if (over) {
        area = over->frameGeometry();
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (!area.isValid())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

void Loading::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        d->form.retranslateUi(this);
    QWidget::changeEvent(event);
}
