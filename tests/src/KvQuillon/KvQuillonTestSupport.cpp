/*
 * Helpers shared by the tests: starting the base library with the application names and the
 * translation folder, waiting for a modal widget opened by a call and checking it, building a path
 * in the artifacts folder, and catching the URLs of one scheme so they are recorded instead of
 * opened.
 */
#include "KvQuillonTestSupport.h"

#include "KvBaseUtil.h"
#include "KvTranslator.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QWidget>

void KvQuillonTestSupport::startBaseLibrary()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Pellow"));
    KvTranslator::instance().setTranslationFolder(qEnvironmentVariable("KV_BIN_DIR")
                                                  + QStringLiteral("/translations"));
    // init runs only on the first call, so several test cases may call this.
    if (!KvBaseUtil::isInitialized())
        KvBaseUtil::init();
}

bool KvQuillonTestSupport::onModal(const std::function<void()> &open,
                                   const std::function<void(QWidget *)> &check)
{
    bool seen = false;
    // Polls every 10 ms. While open runs, a modal widget's own event loop keeps the timer firing,
    // so check runs on the first modal widget seen, which is then closed so that open can return.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || seen)
            return;
        seen = true;
        poll.stop();
        check(modal);
        // The QPointer becomes null if check has already deleted the widget, so close is called
        // only on a widget that still exists.
        if (modal)
            modal->close();
    });
    poll.start();
    open();
    // False when open returned without any modal widget appearing.
    return seen;
}

QString KvQuillonTestSupport::artifact(const QString &name)
{
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

KvUrlCatcher::KvUrlCatcher(const QString &scheme)
    : m_scheme(scheme)
{
    // Until destruction, QDesktopServices hands URLs of this scheme to open, which only appends
    // them to urls.
    QDesktopServices::setUrlHandler(scheme, this, "open");
}

KvUrlCatcher::~KvUrlCatcher()
{
    QDesktopServices::unsetUrlHandler(m_scheme);
}

void KvUrlCatcher::open(const QUrl &url)
{
    urls << url;
}
