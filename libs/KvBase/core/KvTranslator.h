#ifndef KVTRANSLATOR_H
#define KVTRANSLATOR_H

#include "KvBaseGlobal.h"

#include <QLocale>
#include <QObject>
#include <QScopedPointer>

class KvTranslatorPrivate;

//! The interface language of the whole program and the translation files installed for it.
//! Used on the GUI thread only.
class KVBASE_EXPORT KvTranslator : public QObject
{
    Q_OBJECT

public:
    enum LanguageType { English = 0, Chinese = 1 };
    Q_ENUM(LanguageType)

    //! The one translator, made on first use and destroyed at exit.
    static KvTranslator &instance();

    ~KvTranslator() override;

    LanguageType languageType() const;

    //! Switches to \a type: installs the "*_en.qm" or "*_cn.qm" files of the translations
    //! folder, emits languageChanged and then stores the type under "Quillon_LanguageType".
    //! Switching to the current type does nothing at all. Unreadable files are skipped.
    void setLanguageType(LanguageType type);

    //! The locale of the current language (English or Chinese, any country).
    QLocale currentLocale() const;

    //! Where the translation files are looked for: "translations" in the program folder
    //! unless set otherwise.
    QString translationFolder() const;
    void setTranslationFolder(const QString &folder);

signals:
    void languageChanged();

private:
    KvTranslator();
    void reinstall();

    QScopedPointer<KvTranslatorPrivate> d;
};

#endif
