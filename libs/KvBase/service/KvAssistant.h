#ifndef KVASSISTANT_H
#define KVASSISTANT_H

#include "KvBaseGlobal.h"

#include <QObject>
#include <QScopedPointer>

class KvAssistantPrivate;

//! Shows the program's help in Qt Assistant, started as a child process with the help
//! collection of the interface language ("Quillon.qhc", or "Quillon_cn.qhc" in Chinese)
//! and remote control on, and turns it to a page. A change of language restarts an open
//! viewer on the same page. GUI thread only.
class KVBASE_EXPORT KvAssistant : public QObject
{
    Q_OBJECT

public:
    //! The one control, made on first use and destroyed at exit.
    static KvAssistant &instance();
    ~KvAssistant() override;

    //! Starts the viewer when it does not run (a failed start is reported in a box) and
    //! shows \a page of the help.
    void showPage(const QString &page);

    //! The viewer program: KvPlatform::assistantProgram() unless set.
    QString program() const;
    void setProgram(const QString &program);
    //! Where the collection files lie; the viewer runs there. The program folder unless
    //! set.
    QString helpFolder() const;
    void setHelpFolder(const QString &folder);

private slots:
    void slotLanguageChanged();

private:
    KvAssistant();

    QScopedPointer<KvAssistantPrivate> d;
};

#endif
