#include "ProcessSlotListener.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

void ProcessSlotListener::onListen()
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return;
    QTextStream stream(&input);
    // The parent writes UTF-8, whatever this process's locale says.
    stream.setCodec("UTF-8");
    QString line;
    while (stream.readLineInto(&line))
        emit listenerGet(line.replace(QLatin1String("#return;"), QLatin1String("\n")));
}
