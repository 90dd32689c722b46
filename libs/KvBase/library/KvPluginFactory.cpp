/*
 * Loads and keeps Qt plugin instances for one named plugin folder, and refuses library files
 * outside the program's folder tree. The constructor loads the folder through getPluginDir and
 * pluginFiles. addLibrary adds single libraries that locateLibrary finds and isTrustedPath
 * accepts. Instances are kept in maps from object to file path, and each entry is dropped when its
 * object's destroyed signal fires. Clones are loaded from byte-checked copies in a temporary
 * folder with no group or other permissions, and each copy is removed with its clone.
 */
#include "KvPluginFactory.h"

#include "KvLibraryFiles.h"
#include "KvPlatform.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QMap>
#include <QPluginLoader>
#include <QTemporaryDir>

namespace {

// The plugin libraries of a folder by name, debug builds (a final "d") left out, in the
// order of their names.
QStringList pluginFiles(const QDir &folder)
{
    // The QMap keeps one path per library name; when two files give the same name, the one listed
    // later replaces the first.
    QMap<QString, QString> byName;
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (QLibrary::isLibrary(entry.absoluteFilePath()))
            byName.insert(KvLibraryFiles::libraryName(entry), entry.absoluteFilePath());
    }
    QStringList files;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        // A library named "SeisImportd" is left out, while "SeisImport" is kept.
        if (!it.key().endsWith(QLatin1Char('d')))
            files.append(it.value());
    }
    return files;
}

QString parentFolder(const QString &folder)
{
    // cleanPath folds the "..", so "/opt/app/bin" gives "/opt/app".
    return QDir::cleanPath(folder + QStringLiteral("/.."));
}

// Where a path given to addLibrary may lead: into the program's folder or below it, into the
// plugin folders of its parent and grandparent, or into a folder that a search by name
// visits (the parent, the grandparent, each folder in the parent).
bool isTrustedPath(const QString &path, const QString &program)
{
    if (!QFileInfo(path).isFile())
        return false;
    const QString parent = parentFolder(program);
    const QString grandparent = parentFolder(parent);
    const QString plugins = QStringLiteral("/plugins");
    if (KvLibraryFiles::isInFolder(path, program, true)
        || KvLibraryFiles::isInFolder(path, parent + plugins, true)
        || KvLibraryFiles::isInFolder(path, grandparent + plugins, true)
        || KvLibraryFiles::isInFolder(path, parent, false)
        || KvLibraryFiles::isInFolder(path, grandparent, false))
        return true;
    // The last accepted case is a file directly inside a subfolder of the parent, such as
    // "<parent>/tools/libX.so", judged on canonical paths.
    const QString folder = QFileInfo(QFileInfo(path).canonicalFilePath()).absolutePath();
    return QFileInfo(folder).absolutePath() == QFileInfo(parent).canonicalFilePath();
}

bool isPrivateFolder(const QString &path)
{
    const QFileInfo folder(path);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Any group or other permission bit makes the folder count as shared; a symbolic link is
    // refused even when its target is private.
    return folder.isDir() && !folder.isSymLink() && !(folder.permissions() & others);
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // An unreadable file gives an empty hash.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QByteArray();
    return hash.result();
}

// The copy is loaded in place of the installed file, so it must be a plain file with the
// same bytes.
bool isFaithfulCopy(const QString &source, const QString &copy)
{
    const QFileInfo info(copy);
    // The size comparison rules out most mismatches before any file is hashed.
    if (!info.isFile() || info.isSymLink() || info.size() != QFileInfo(source).size())
        return false;
    const QByteArray expected = fileHash(source);
    // An empty expected hash is refused, so two unreadable files never count as equal.
    return !expected.isEmpty() && fileHash(copy) == expected;
}

} // namespace

class KvPluginFactoryPrivate
{
public:
    KvPluginFactoryPrivate(KvPluginFactory *owner, const QString &folderName)
        : owner(owner)
        , folderName(folderName)
    {
    }

    void loadFolder();
    void loadFolderIfEmpty();
    void registerPlugin(QObject *plugin, const QString &path);
    QString locateLibrary(const QString &name) const;
    QString copyForClone(const QString &source);

    KvPluginFactory *owner;
    QString folderName;
    // Clone instance to the path of its temporary copy; the copy is removed when the entry goes.
    QMap<QObject *, QString> clonedPlugins;
    // Registered instance to the library file it was loaded from.
    QMap<QObject *, QString> plugins;
    //! Created on the first clone; removed with the factory.
    QScopedPointer<QTemporaryDir> cloneFolder;
};

void KvPluginFactoryPrivate::loadFolder()
{
    QDir folder;
    if (!KvPluginFactory::getPluginDir(folderName, &folder))
        return;
    for (const QString &path : pluginFiles(folder)) {
        QPluginLoader loader(path);
        if (!loader.load())
            continue;
        if (QObject *plugin = loader.instance())
            registerPlugin(plugin, path);
    }
}

void KvPluginFactoryPrivate::loadFolderIfEmpty()
{
    // A non-empty map means plugins are already loaded, either from the folder or through
    // addLibrary.
    if (plugins.isEmpty())
        loadFolder();
}

void KvPluginFactoryPrivate::registerPlugin(QObject *plugin, const QString &path)
{
    // Every registered instance is watched, so that one deleted elsewhere is never deleted
    // again by the factory.
    QObject::connect(plugin, &QObject::destroyed, owner, &KvPluginFactory::removePlugin,
                     Qt::UniqueConnection);
    plugins.insert(plugin, path);
}

QString KvPluginFactoryPrivate::locateLibrary(const QString &name) const
{
    const QString program = KvLibraryFiles::programFolder();
    if (name.isEmpty() || program.isEmpty())
        return QString();
    // Absolute names and names with a slash are paths; a relative one is taken from the program's
    // folder, so "../plugins/x/libA.so" lands in the parent's plugin folder.
    if (QDir::isAbsolutePath(name) || name.contains(QLatin1Char('/'))) {
        const QString path = QDir::cleanPath(QDir(program).absoluteFilePath(name));
        return isTrustedPath(path, program) ? path : QString();
    }
    // A plain name such as "SeisImport" becomes the system's file name for it; a name that already
    // reads as a library file is used as it is.
    const QString fileName =
        QLibrary::isLibrary(name) ? name : KvPlatform::libraryFileName(name);
    QStringList folders{program};
    // The parent's listing includes "." and "..", the parent itself and its parent.
    const QFileInfoList entries =
        QDir(parentFolder(program)).entryInfoList(QDir::Dirs, QDir::Unsorted);
    for (const QFileInfo &entry : entries)
        folders.append(entry.absoluteFilePath());
    // The first folder holding the file wins: the program's folder first, then the parent's
    // entries in listing order.
    for (const QString &folder : qAsConst(folders)) {
        const QFileInfo file(folder + QLatin1Char('/') + fileName);
        if (file.isFile())
            return QDir::cleanPath(file.absoluteFilePath());
    }
    return QString();
}

QString KvPluginFactoryPrivate::copyForClone(const QString &source)
{
    // The folder is made on the first clone; QTemporaryDir replaces the Xs with random characters.
    if (!cloneFolder)
        cloneFolder.reset(
            new QTemporaryDir(QDir::tempPath() + QStringLiteral("/quillon-plugins-XXXXXX")));
    // Copies are only made in a folder that no other user can read, write or enter.
    if (!cloneFolder->isValid() || !isPrivateFolder(cloneFolder->path()))
        return QString();
    const QString fileName = QFileInfo(source).fileName();
    QString copy;
    // The loop runs at least once because copy starts empty: the first copy of "libA.so" is
    // "<dir>/libA.so-0", and if that exists it becomes "-1", and so on.
    for (int n = 0; copy.isEmpty() || QFileInfo::exists(copy); ++n)
        copy = QStringLiteral("%1/%2-%3").arg(cloneFolder->path(), fileName, QString::number(n));
    // A failed or differing copy is removed, so no partial file is left behind.
    if (!QFile::copy(source, copy) || !isFaithfulCopy(source, copy)) {
        QFile::remove(copy);
        return QString();
    }
    return copy;
}

KvPluginFactory::KvPluginFactory(const QString &name)
    : d(new KvPluginFactoryPrivate(this, name))
{
    d->loadFolder();
}

KvPluginFactory::~KvPluginFactory()
{
    const QList<QObject *> plugins = d->plugins.keys();
    for (QObject *plugin : plugins) {
        // remove returns zero for an instance already dropped by the destroyed signal of an
        // earlier deletion, so no instance is deleted twice.
        if (d->plugins.remove(plugin))
            delete plugin;
    }
    // Each clone's destruction removes its copy through removeClonedPlugin.
    const QList<QObject *> clones = d->clonedPlugins.keys();
    for (QObject *clone : clones) {
        // Deleting a clone fires removeClonedPlugin, which removes both its entry and its copy.
        if (d->clonedPlugins.contains(clone))
            delete clone;
    }
}

bool KvPluginFactory::getPluginDir(const QString &name, QDir *folder)
{
    QString candidate = KvLibraryFiles::programFolder();
    if (candidate.isEmpty())
        return false;
    // For a program in "/opt/app/bin" and the name "modules", the candidates are
    // "/opt/app/bin/plugins/modules", "/opt/app/plugins/modules" and "/opt/plugins/modules".
    for (int level = 0; level < 3; ++level) {
        const QString path = QDir::cleanPath(candidate + QStringLiteral("/plugins/") + name);
        if (QFileInfo(path).isDir()) {
            // A null folder only tests whether a plugin folder exists.
            if (folder)
                *folder = QDir(path);
            return true;
        }
        candidate = parentFolder(candidate);
    }
    return false;
}

QList<QObject *> KvPluginFactory::factoryPlugins()
{
    d->loadFolderIfEmpty();
    return d->plugins.keys();
}

bool KvPluginFactory::addLibrary(const QString &name)
{
    const QString path = d->locateLibrary(name);
    // The path is empty when the name is not found or leads outside the accepted folders.
    if (path.isEmpty()) {
        const QString text = QStringLiteral("%1 is not a library of the program's folders");
        qDebug().noquote() << "error =" << text.arg(name);
        return false;
    }
    QPluginLoader loader(path);
    if (!loader.load()) {
        qDebug().noquote() << "error =" << loader.errorString();
        return false;
    }
    QObject *plugin = loader.instance();
    if (!plugin)
        return false;
    // The folder is loaded first when the map is empty; otherwise the added plugin would fill the
    // map and the folder would never load.
    d->loadFolderIfEmpty();
    d->registerPlugin(plugin, path);
    return true;
}

QObject *KvPluginFactory::clonePlugin(const QObject *plugin) const
{
    d->loadFolderIfEmpty();
    // The const_cast only serves as the lookup key; the plugin itself is not changed.
    const auto it = d->plugins.constFind(const_cast<QObject *>(plugin));
    if (it == d->plugins.cend())
        return nullptr;
    // The copy is made from the file the registered plugin was loaded from.
    const QString copy = d->copyForClone(it.value());
    if (copy.isEmpty()) {
        qDebug().noquote() << "error ="
                           << QStringLiteral("cannot make a private copy of %1").arg(it.value());
        return nullptr;
    }
    QPluginLoader loader(copy);
    if (!loader.load()) {
        qDebug().noquote() << "error =" << loader.errorString();
        // On any failure after copying, the copy is removed before returning null.
        QFile::remove(copy);
        return nullptr;
    }
    QObject *clone = loader.instance();
    if (!clone) {
        QFile::remove(copy);
        return nullptr;
    }
    // When the clone is destroyed, removeClonedPlugin deletes its copy.
    connect(clone, &QObject::destroyed, this, &KvPluginFactory::removeClonedPlugin);
    d->clonedPlugins.insert(clone, copy);
    return clone;
}

QLibrary *KvPluginFactory::findLibraryByClassName(const QString &className) const
{
    d->loadFolderIfEmpty();
    QLibrary *result = nullptr;
    for (auto it = d->plugins.cbegin(); it != d->plugins.cend(); ++it) {
        const QLatin1String name(it.key()->metaObject()->className());
        if (className.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Each match loads a new library and deletes the one found before it. The result is the
        // last match in map order, or null when that last one fails to load.
        auto *library = new QLibrary(it.value());
        if (!library->load()) {
            delete library;
            library = nullptr;
        }
        delete result;
        result = library;
    }
    return result;
}

void KvPluginFactory::removePlugin(QObject *plugin)
{
    // This only forgets the entry; the object is already being destroyed.
    d->plugins.remove(plugin);
}

void KvPluginFactory::removeClonedPlugin(QObject *plugin)
{
    const auto it = d->clonedPlugins.find(plugin);
    if (it == d->clonedPlugins.end())
        return;
    // The copy's file is removed first, then its entry.
    QFile::remove(it.value());
    d->clonedPlugins.erase(it);
}
