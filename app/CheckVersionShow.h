#ifndef CHECKVERSIONSHOW_H
#define CHECKVERSIONSHOW_H

#include <QObject>
#include <QString>

//! The update prompt of the GUI thread: asks whether to update when the check offers a new
//! version and, on consent, closes the main window as the user would, starts the updater
//! and ends the program. Deletes itself once it has answered one check.
class CheckVersionShow : public QObject
{
    Q_OBJECT

public:
    explicit CheckVersionShow(QObject *parent = nullptr);

    //! The folder the updater is looked for in: the program's own folder unless set.
    QString programFolder() const;
    void setProgramFolder(const QString &folder);

public slots:
    void Update(bool isUpdate);

private:
    bool askToUpdate();
    void update();
    void reportFailedStart();

    QString m_programFolder;
};

#endif
