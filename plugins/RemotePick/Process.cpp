/*
 * Owns the helper process, the waiting window and the retry timer through ProcessPrivate, and
 * talks to the helper's local HTTP service through self-deleting Fetch requests. The helper starts
 * in the constructor. requestShow posts "/show" and restarts the single-shot retry timer on each
 * failure, which calls requestShow again. On success it sends the locale, puts the work directory
 * and closes the waiting window. Language changes reach sendLocale directly.
 */
#include "Process.h"

#include "Fetch.h"
#include "Loading.h"

#include "KvGeneralPlugin.h"
#include "KvLibraryFiles.h"
#include "KvProjectManager.h"
#include "KvTranslator.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

const char *const Process::ServiceAddress = "http://127.0.0.1:9688";
const char *const Process::HelperFolder = "remotepick-plugin-win32-x64";
const char *const Process::HelperProgram = "remotepick-plugin.exe";

namespace {

QByteArray serviceUrl(const QByteArray &path)
{
    return QByteArray(Process::ServiceAddress) + path;
}

QString currentDataPath()
{
    return KvProjectManager::instance().define().data_path;
}

} // namespace

class ProcessPrivate
{
public:
    // The program folder plus HelperFolder serves both as the helper's working directory and as
    // the base of its path.
    QString folder = KvLibraryFiles::programFolder() + QLatin1Char('/')
                     + QLatin1String(Process::HelperFolder);
    QString path = folder + QLatin1Char('/') + QLatin1String(Process::HelperProgram);
    QProcess helper;
    Loading loading;
    QTimer retry;
};

Process::Process(QObject *parent)
    : QObject(parent)
    , d(new ProcessPrivate)
{
    connect(&KvTranslator::instance(), &KvTranslator::languageChanged, this,
            &Process::sendLocale);
    startHelper();
    d->retry.setSingleShot(true);
    d->retry.setInterval(RetryInterval);
    connect(&d->retry, &QTimer::timeout, this, &Process::requestShow);
}

Process::~Process()
{
    // As the process object would, but without its warning about a running child.
    if (d->helper.state() != QProcess::NotRunning) {
        d->helper.kill();
        d->helper.waitForFinished();
    }
}

void Process::startHelper()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WORK_DIR"), currentDataPath());
    environment.insert(QStringLiteral("LOCALE_DEFAULT"), localeCode());
    environment.insert(QStringLiteral("MAIN_PROGRESS"), QStringLiteral("1"));
    d->helper.setProcessEnvironment(environment);
    d->helper.setWorkingDirectory(d->folder);
    // Program and arguments apart: a command line would be split at the blanks of the path.
    d->helper.setProgram(d->path);
    d->helper.setArguments(QStringList());
    d->helper.start(QIODevice::ReadWrite);
}

void Process::requestShow()
{
    // Centred only when hidden, so a retry or a second click does not move a window already shown.
    if (!d->loading.isVisible())
        d->loading.centreOn(KvGeneralPlugin::topWidget());
    d->loading.show();
    // A reply may come after this object is gone (the plugin ends with the program).
    QPointer<Process> self(this);
    Fetch::post(serviceUrl("/show"), QByteArray())
        ->onSuccess([self](QNetworkReply *) {
            if (self)
                self->showAnswered();
        })
        ->onFailure([self](QNetworkReply::NetworkError) {
            if (self)
                self->d->retry.start();
        });
}

void Process::showAnswered()
{
    sendLocale();
    // No handler is set, so the put's answer and any failure are ignored.
    Fetch::put(serviceUrl("/workdir"), workdirBody(currentDataPath()));
    d->loading.close();
}

QString Process::localeCode()
{
    return KvTranslator::instance().languageType() == KvTranslator::Chinese
               ? QStringLiteral("zh_CN")
               : QStringLiteral("en_US");
}

void Process::sendLocale()
{
    Fetch::get(serviceUrl("/locale/") + localeCode().toUtf8());
}

QByteArray Process::workdirBody(const QString &dataPath)
{
    // A data path "D:/data" gives {"workdir":"D:/data"}, compact without blanks.
    const QJsonObject body{{QStringLiteral("workdir"), dataPath}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}
