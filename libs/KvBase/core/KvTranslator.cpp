/*
 * Keeps the current interface language and the QTranslator objects loaded for it in the private
 * record of the single instance. The translators are reloaded from the translations folder on
 * every language change. reinstall removes the previous translators before loading the matching
 * files. setLanguageType runs reinstall before emitting languageChanged, so listeners retranslate
 * against the new files.
 */
#include "KvTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTranslator>

#include <vector>
#include <memory>

namespace {
// The language is stored under this settings key as an unsigned number: 0 for English, 1 for
// Chinese.
const QString LanguageKey = QStringLiteral("Quillon_LanguageType");
}

class KvTranslatorPrivate
{
public:
    KvTranslator::LanguageType type = KvTranslator::English;
    // Owns each installed translator, keeping it alive while QCoreApplication uses it.
    std::vector<std::unique_ptr<QTranslator>> installed;
    QString folder;
};

KvTranslator &KvTranslator::instance()
{
    static KvTranslator translator;
    return translator;
}

KvTranslator::KvTranslator()
    : d(new KvTranslatorPrivate)
{
}

KvTranslator::~KvTranslator() = default;

KvTranslator::LanguageType KvTranslator::languageType() const
{
    return d->type;
}

void KvTranslator::setLanguageType(LanguageType type)
{
    // Because the type starts as English, switching to English before any other switch installs no
    // files.
    if (type == d->type)
        return;
    d->type = type;
    reinstall();
    emit languageChanged();
    QSettings().setValue(LanguageKey, static_cast<uint>(type));
}

QLocale KvTranslator::currentLocale() const
{
    return QLocale(d->type == Chinese ? QLocale::Chinese : QLocale::English, QLocale::AnyCountry);
}

QString KvTranslator::translationFolder() const
{
    if (!d->folder.isEmpty())
        return d->folder;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
}

// Takes effect at the next language switch; an empty string brings back the default folder.
void KvTranslator::setTranslationFolder(const QString &folder)
{
    d->folder = folder;
}

// The codec for the locale stays the system's: on Linux it also encodes file names, and a
// GB2312 codec there would turn the UTF-8 names of Chinese folders and files into wrong
// bytes.
void KvTranslator::reinstall()
{
    for (const std::unique_ptr<QTranslator> &translator : d->installed)
        QCoreApplication::removeTranslator(translator.get());
    d->installed.clear();

    const QDir folder(translationFolder());
    const QString pattern = d->type == Chinese ? QStringLiteral("*_cn.qm")
                                               : QStringLiteral("*_en.qm");
    // Sorted by name, so files install in alphabetical order; Qt searches the most recently
    // installed translator first.
    const QStringList names = folder.entryList({pattern}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(folder.absoluteFilePath(name)))
            continue;
        QCoreApplication::installTranslator(translator.get());
        d->installed.push_back(std::move(translator));
    }
}
