#ifndef REFLECTREGISTRY_H
#define REFLECTREGISTRY_H

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

//! The objects that the other process may call, by objectName. Not locked: registering,
//! cancelling and incoming calls happen on one thread.
class ReflectRegistry
{
public:
    //! Enters \a object under its current objectName, replacing an earlier object of that name.
    void add(QObject *object);

    //! Removes the entry of \a object's current objectName, whichever object it names.
    void remove(QObject *object);

    //! The object registered under \a name; null when there is none or it has been destroyed.
    QObject *find(const QString &name) const;

private:
    // Guarded, so that a call to an object destroyed without being cancelled finds no target.
    QMap<QString, QPointer<QObject>> m_objects;
};

#endif
