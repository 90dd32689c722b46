/*
 * Drives a dialog's test project. open() replaces the current KvTestProject, made in the owned
 * test database, and fills its data folder. expand() turns "@" placeholders into that folder.
 * stored() reads a key straight from the database, while store() goes through KvBaseUtil.
 * storedMismatch() compares many keys at once. expand, stored and storedMismatch dereference
 * m_project, so open() must have succeeded first.
 */
#include "KvDialogProject.h"

#include "KvAbstractJob.h"
#include "KvBaseUtil.h"
#include "KvTaskManager.h"

#include <QFile>

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

KvDialogProject::KvDialogProject(const QString &keyPrefix)
    : m_keyPrefix(keyPrefix)
{
}

KvDialogProject::~KvDialogProject() = default;

bool KvDialogProject::open(const QString &name, const QStringList &files,
                           const QStringList &emptyFiles)
{
    // The old project is destroyed before the new one is made, so two projects never coexist.
    m_project.reset();
    m_project = std::make_unique<KvTestProject>(m_database, name);
    if (!m_project->isOpen())
        return false;
    // A failed write returns false at once, leaving the new project open with only the files
    // written so far.
    for (const QString &file : files) {
        if (!writeFile(filePath(file), QByteArrayLiteral("data")))
            return false;
    }
    for (const QString &file : emptyFiles) {
        if (!writeFile(filePath(file), QByteArray()))
            return false;
    }
    return true;
}

void KvDialogProject::close()
{
    m_project.reset();
}

QString KvDialogProject::expand(const QString &text) const
{
    QString backslashed = dataPath();
    backslashed.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QString result = text;
    // "@\" is replaced first, with the backslashed folder and a backslash, so the later "@" pass
    // never sees it. With the folder /tmp/p, "@\a" becomes "\tmp\p\a" and "@a" becomes "/tmp/p/a".
    result.replace(QStringLiteral("@\\"), backslashed + QLatin1Char('\\'));
    return result.replace(QLatin1Char('@'), dataPath() + QLatin1Char('/'));
}

QStringList KvDialogProject::expand(const QStringList &texts) const
{
    QStringList result;
    for (const QString &text : texts)
        result << expand(text);
    return result;
}

QVariant KvDialogProject::stored(const QString &field) const
{
    return m_database.projectValue(m_project->id(), key(field));
}

bool KvDialogProject::store(const QString &field, const QVariant &value) const
{
    return KvBaseUtil::setProjectValue(key(field), value);
}

QString KvDialogProject::storedMismatch(const QMap<QString, QString> &values) const
{
    QStringList differ;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QVariant value = stored(it.key());
        // "-" means the key must have no row at all; an invalid QVariant is taken as no row.
        if (it.value() == QLatin1String("-")) {
            if (value.isValid())
                differ << it.key() + QStringLiteral(": a row, none expected");
        } else if (value.toString() != expand(it.value())) {
            differ << QStringLiteral("%1: \"%2\" stored, \"%3\" expected")
                          .arg(it.key(), value.toString(), expand(it.value()));
        }
    }
    return differ.join(QLatin1String("; "));
}

void KvDialogProject::deleteJobs()
{
    for (KvAbstractJob *job : KvTaskManager::instance().taskList())
        KvTaskManager::instance().deleteTask(job);
}
