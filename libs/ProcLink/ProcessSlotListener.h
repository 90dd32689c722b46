#ifndef PROCESSSLOTLISTENER_H
#define PROCESSSLOTLISTENER_H

#include "ProcLinkGlobal.h"

#include <QObject>
#include <QString>

//! Reads the messages of the parent from standard input, on a thread of its own.
class PROCLINK_EXPORT ProcessSlotListener : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void listenerGet(QString msg);

public slots:
    //! Emits listenerGet for every line of standard input, "#return;" turned back into line
    //! feeds; blocks between lines and returns at the end of the input.
    void onListen();
};

#endif
