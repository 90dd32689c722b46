#ifndef CHILDSERVICE_H
#define CHILDSERVICE_H

#include <QObject>
#include <QString>

//! The object that the test child program offers to its parent.
class ChildService : public QObject
{
    Q_OBJECT

public:
    explicit ChildService(const QString &tag = QString(), QObject *parent = nullptr);

    Q_INVOKABLE int add(int a, int b) const;
    Q_INVOKABLE QString echo(const QString &text) const;
    Q_INVOKABLE double scale(double value, float factor) const;
    Q_INVOKABLE float half(float value) const;
    Q_INVOKABLE bool negate(bool value) const;
    Q_INVOKABLE QString tag() const;

    Q_INVOKABLE void LanguageChange(const QString &language);
    Q_INVOKABLE QString language() const;

    //! The last message announced before this call.
    Q_INVOKABLE QString lastMessage() const;
    //! Sends \a text to the parent as a plain message.
    Q_INVOKABLE void say(const QString &text) const;
    //! Writes \a bytes to standard output as they are, without framing; returns their count.
    Q_INVOKABLE int writeRaw(const QString &bytes) const;
    //! Calls the parent's \a member(a, b) returning int; -1 when that call fails.
    Q_INVOKABLE int callParent(const QString &objectName, const QString &member, int a, int b) const;
    //! Blocks for \a msecs before it answers.
    Q_INVOKABLE int freeze(int msecs) const;
    //! Ends the program at once, leaving the call unanswered.
    Q_INVOKABLE void exitNow(int code) const;
    //! Sends \a text as a plain message, then ends like exitNow.
    Q_INVOKABLE void sayAndExit(const QString &text, int code) const;

public slots:
    void record(const QString &message);

private:
    QString m_tag;
    QString m_language;
    QString m_lastMessage;
};

#endif
