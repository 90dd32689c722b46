/*
 * Prepares the process-wide state the base library needs and manages the per-user folder. init
 * runs the setup steps in a fixed order, finish only clears the atomic flag that isInitialized
 * reports to any thread, and cleanTemp does nothing unless localPath yields a folder.
 */
#include "KvBaseUtilStartup.h"

#include "KvDisplayDefine.h"
#include "KvFitDisplayDefine.h"
#include "KvTraceHeaderDefine.h"
#include "KvTranslator.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTime>

#include <omp.h>

#include <algorithm>
#include <atomic>

namespace {

// Set on the GUI thread, read by jobs on theirs.
std::atomic<bool> initialized{false};

void useHalfTheProcessors()
{
    // Halves OpenMP's current maximum: with 8 threads later parallel regions default to 4, and
    // with 1 the count stays 1 instead of 0.
    omp_set_num_threads(std::max(1, omp_get_max_threads() / 2));
}

void seedRandomGenerator()
{
    // Log-file names draw their random part from qrand() of this thread.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    qsrand(static_cast<uint>(QTime::currentTime().msecsSinceStartOfDay() / 1000));
    QT_WARNING_POP
}

void registerMetaTypes()
{
    qRegisterMetaType<KvDisplayDefine>("KvDisplayDefine");
    qRegisterMetaType<KvFitDisplayDefine>("KvFitDisplayDefine");
    qRegisterMetaType<KvTraceHeaderDefine>("KvTraceHeaderDefine");
}

void applyStoredLanguage()
{
    const int stored = QSettings().value(QStringLiteral("Quillon_LanguageType")).toInt();
    // Any value but Chinese, also one mangled in the settings store, means English.
    KvTranslator::instance().setLanguageType(stored == KvTranslator::Chinese
                                                 ? KvTranslator::Chinese
                                                 : KvTranslator::English);
}

} // namespace

void KvBaseUtil::init()
{
    useHalfTheProcessors();
    // The flag is raised before the remaining steps run, so any of them that reads isInitialized
    // already sees true.
    initialized = true;
    seedRandomGenerator();
    registerMetaTypes();
    applyStoredLanguage();
    cleanTemp();
}

void KvBaseUtil::finish()
{
    initialized = false;
}

bool KvBaseUtil::isInitialized()
{
    return initialized;
}

QString KvBaseUtil::localPath()
{
    const QString name = QStringLiteral(".quillon");
    QDir folder(QDir::homePath());
    // cd fails when the folder is missing; mkpath then creates it and cd is tried once more.
    if (!folder.cd(name) && !(folder.mkpath(name) && folder.cd(name)))
        return QString();
    return folder.absolutePath();
}

QString KvBaseUtil::localUser()
{
    const QStringList homes = QStandardPaths::standardLocations(QStandardPaths::HomeLocation);
    if (homes.isEmpty())
        return QString();
    // A home of "/home/user" gives "user"; a home ending with a slash would give an empty name.
    return homes.first().section(QLatin1Char('/'), -1);
}

void KvBaseUtil::cleanTemp()
{
    const QString local = localPath();
    if (local.isEmpty())
        return;
    const QDir temp(local + QStringLiteral("/temp/"));
    const QFileInfoList files = temp.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        if (file.fileName().startsWith(QLatin1String("wtemp"), Qt::CaseSensitive))
            QFile::remove(file.absoluteFilePath());
    }
}

void KvBaseUtil::copyFile(QFile &source, const QString &target)
{
    // QFile::copy leaves an existing target alone, and the permissions below are set whichever way
    // the copy went.
    source.copy(target);
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

unsigned int KvBaseUtil::version()
{
    return 0x01000000u;
}
