/*
 * Drives one external help viewer process through its remote-control input. showPage starts the
 * viewer when needed, with the help collection of the current language, and writes a command that
 * opens the page. The last page shown is kept, so a language change can end the viewer and reopen
 * that page in the new language's collection. The destructor ends the process.
 */
#include "KvAssistant.h"

#include "KvMessageBox.h"
#include "KvPlatform.h"
#include "KvTranslator.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

// Thirty seconds for the viewer to start; three seconds each for terminate and then kill.
const int StartTimeoutMs = 30000;
const int EndTimeoutMs = 3000;

} // namespace

class KvAssistantPrivate
{
public:
    bool ensureRunning();
    void end();

    QScopedPointer<QProcess> process;
    // The page reopened after a language change when showPage was never called.
    QString page = QStringLiteral("o_cover.html");
    // Program and help folder are read once here; the setters affect only later launches.
    QString program = KvPlatform::assistantProgram();
    QString helpFolder = QCoreApplication::applicationDirPath();
};

bool KvAssistantPrivate::ensureRunning()
{
    // The process object is made on first use and again after end() discarded it.
    if (!process)
        process.reset(new QProcess);
    // A viewer the user has just closed may not be reaped yet: look before writing to it.
    if (process->state() == QProcess::Running && !process->waitForFinished(0))
        return true;
    // The collection is chosen only at launch, so a running viewer keeps its language until it is
    // restarted.
    const QString collection = KvTranslator::instance().languageType() == KvTranslator::Chinese
                                   ? QStringLiteral("Quillon_cn.qhc")
                                   : QStringLiteral("Quillon.qhc");
    // The collection name is relative and is resolved in the help folder.
    process->setWorkingDirectory(helpFolder);
    process->start(program,
                   {QStringLiteral("-collectionFile"), collection,
                    QStringLiteral("-enableRemoteControl")},
                   QIODevice::ReadWrite);
    // On failure the user is told, and the process object is kept for the next attempt.
    if (!process->waitForStarted(StartTimeoutMs)) {
        KvMessageBox::critical(nullptr, KvAssistant::tr("Quillon Assistant"),
                               KvAssistant::tr("Unable to launch Assistant") + QLatin1Char(' ')
                                   + program,
                               QMessageBox::Ok);
        return false;
    }
    return true;
}

void KvAssistantPrivate::end()
{
    if (!process)
        return;
    // terminate() first; kill() only if the viewer has not finished within three seconds.
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(EndTimeoutMs)) {
            process->kill();
            process->waitForFinished(EndTimeoutMs);
        }
    }
    // Deleting the process means the next ensureRunning() starts a new one.
    process.reset();
}

KvAssistant &KvAssistant::instance()
{
    static KvAssistant assistant;
    return assistant;
}

KvAssistant::KvAssistant()
    : d(new KvAssistantPrivate)
{
    connect(&KvTranslator::instance(), &KvTranslator::languageChanged, this,
            &KvAssistant::slotLanguageChanged);
}

KvAssistant::~KvAssistant()
{
    d->end();
}

void KvAssistant::showPage(const QString &page)
{
    if (!d->ensureRunning())
        return;
    // The page is remembered only once the viewer runs, so a failed launch keeps the earlier page.
    d->page = page;
    // The page is encoded in the local 8-bit encoding, and the newline ends the command.
    d->process->write(QByteArrayLiteral("SetSource qthelp://Quillon.helpDoc/doc/")
                      + page.toLocal8Bit() + '\n');
}

QString KvAssistant::program() const
{
    return d->program;
}

void KvAssistant::setProgram(const QString &program)
{
    d->program = program;
}

QString KvAssistant::helpFolder() const
{
    return d->helpFolder;
}

void KvAssistant::setHelpFolder(const QString &folder)
{
    d->helpFolder = folder;
}

void KvAssistant::slotLanguageChanged()
{
    if (!d->process)
        return;
    // A viewer that is still starting also counts as open.
    const bool wasOpen = d->process->state() != QProcess::NotRunning;
    // The viewer is ended first so that showPage launches a new one with the new language's
    // collection; a closed viewer is not reopened.
    d->end();
    if (wasOpen)
        showPage(d->page);
}
