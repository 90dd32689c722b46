#ifndef CHECKVERSIONASYNC_H
#define CHECKVERSIONASYNC_H

#include <QString>
#include <QThread>

//! The update check, on a thread of its own so that a slow server never blocks the window:
//! reads the updater configuration, fetches the offered version and reads the installed
//! one, emits Update() once and ends.
class CheckVersionAsync : public QThread
{
    Q_OBJECT

public:
    explicit CheckVersionAsync(QObject *parent = nullptr);

    //! The folder whose configuration is read and that a leading "./" of the local version
    //! path stands for: the program's own folder unless set before start().
    QString programFolder() const;
    void setProgramFolder(const QString &folder);

    //! The configured local version path, a leading "./" standing for \a programFolder.
    static QString localVersionPath(const QString &configured, const QString &programFolder);

signals:
    //! Runs Check() again in the thread that owns this object.
    void StartCheckLater();
    //! True when the server offers a version above the installed one.
    void Update(bool isUpdate);

public slots:
    void Check();

protected:
    void run() override;

private:
    QString m_programFolder;
};

#endif
