#ifndef STANDINLOG_H
#define STANDINLOG_H

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

//! The record of the stand-in remote-picking helper ("remotepick-plugin.exe" in
//! "remotepick-plugin-win32-x64" beside the test programs), in a temporary folder of its
//! own, and the mode it is to run in. The helper learns both through its environment.
class StandInLog
{
public:
    //! \a mode: "answer", "silent" (never answers), "slow" (answers after 700 ms) or "exit".
    explicit StandInLog(const QString &mode = QStringLiteral("answer"));

    //! The variables that tell a helper started from now on where to log and how to answer,
    //! each as "NAME=value".
    QStringList environment() const;
    //! Puts them into this process's environment, which the helpers it starts inherit.
    void apply() const;

    QString path() const;
    //! Every line of the log so far, in order.
    QVector<QJsonObject> entries() const;
    //! Its start lines: one each time a helper started.
    QVector<QJsonObject> starts() const;
    //! The requests as "<method> <path>", in the order they came.
    QStringList requests() const;
    int count(const QString &request) const;
    //! The body of the first request "<method> <path>"; empty when there is none.
    QByteArray body(const QString &request) const;

private:
    QTemporaryDir m_folder;
    QString m_mode;
};

#endif
