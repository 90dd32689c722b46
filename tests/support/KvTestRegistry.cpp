#include "KvTestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <cerrno>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

std::map<std::string, KvTestRegistry::Factory> &registry()
{
    static std::map<std::string, KvTestRegistry::Factory> tests;
    return tests;
}

int runOne(const std::string &name, std::vector<char *> args)
{
    std::unique_ptr<QObject> test(registry().at(name)());
    return QTest::qExec(test.get(), static_cast<int>(args.size()), args.data());
}

// The file-lock table's System V key comes from ftok over a file in the runtime folder. Its
// keys are not unique, and a killed program leaves its segment behind, so a test could meet a
// stranger's segment (another test's, of another size or mode) and find no shared table. The
// key file is made here, and a folder whose key is taken is passed over; the passed-over key
// files stay, so their inodes cannot come back.
QString freeRuntimeFolder(const QString &home)
{
    const QString user = home.section(QLatin1Char('/'), -1);
    QString runtime;
    for (int attempt = 0; attempt < 100; ++attempt) {
        runtime = home + (attempt == 0 ? QStringLiteral("/runtime")
                                       : QStringLiteral("/runtime-%1").arg(attempt));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ExeOwner);
        QFile keyFile(runtime + QStringLiteral("/Quillon_%1_SharedMemory").arg(user));
        if (!keyFile.open(QIODevice::WriteOnly))
            break;
        const key_t key = ftok(QFile::encodeName(keyFile.fileName()).constData(), 'Q');
        if (key != -1 && shmget(key, 0, 0) == -1 && errno == ENOENT)
            break;
    }
    return runtime;
}

// Every run gets a private home, so per-user folders, settings and databases of one test
// never meet those of another test or of the developer.
void isolateHome(QTemporaryDir &home)
{
    const QByteArray path = QFile::encodeName(home.path());
    qputenv("HOME", path);
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CACHE_HOME");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(freeRuntimeFolder(home.path())));
}

} // namespace

bool KvTestRegistry::add(const char *name, Factory factory)
{
    registry()[name] = std::move(factory);
    return true;
}

int KvTestRegistry::run(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("KV_TEST_KEEP_HOME"))
        isolateHome(home);

    QApplication app(argc, argv);
    std::vector<char *> args{argv[0]};
    std::vector<std::string> names;
    if (argc > 1 && registry().count(argv[1])) {
        names.push_back(argv[1]);
        args.insert(args.end(), argv + 2, argv + argc);
    } else {
        for (const auto &entry : registry())
            names.push_back(entry.first);
        args.insert(args.end(), argv + 1, argv + argc);
    }
    int failures = 0;
    for (const std::string &name : names)
        failures += runOne(name, args);
    return failures;
}

int main(int argc, char **argv)
{
    return KvTestRegistry::run(argc, argv);
}
