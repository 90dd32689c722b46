#ifndef INVOKEOBJECT_H
#define INVOKEOBJECT_H

#include <QObject>
#include <QPointer>
#include <QString>

class ProcLink;

//! What a remote-picking helper reached over an inter-process channel may ask of the
//! program: the project's data folder, its remembered YDF file and user name, and the
//! interface language, which it is told again on every change.
class InvokeObject : public QObject
{
    Q_OBJECT

public:
    //! \a channel, when given, is told of language changes; it stays its caller's.
    explicit InvokeObject(ProcLink *channel = nullptr, QObject *parent = nullptr);
    ~InvokeObject() override;

    //! The open project's data folder; empty without a project.
    Q_INVOKABLE QString getProjectDir() const;
    //! The project value "RemotePick_RemotePickDialog_ydfName"; empty when there is none.
    Q_INVOKABLE QString ydfName() const;
    //! Stores it; false when no project is open or the write failed.
    Q_INVOKABLE bool saveYDFName(const QString &name);
    //! The project value "RemotePick_RemotePickDialog_userName"; empty when there is none.
    Q_INVOKABLE QString userName() const;
    Q_INVOKABLE bool saveUserName(const QString &name);
    //! "Chinese" or "English", by the interface language.
    Q_INVOKABLE QString getTranslator() const;

private:
    //! Calls "LanguageChange" of the other side's "translator" with getTranslator(), only
    //! while the channel's process runs.
    void languageChanged();

    QPointer<ProcLink> m_channel;
};

#endif
