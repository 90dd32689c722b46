#ifndef SCRIPTSETTINGS_H
#define SCRIPTSETTINGS_H

#include "ScriptSettingsGlobal.h"

#include <QList>
#include <QObject>
#include <QScriptValue>

class QFile;
class QScriptEngine;

//! Configuration written as a script: the file is evaluated once, then its global values
//! are read and its global functions called by name.
//!
//! The script is trusted configuration from the program's own folder; the engine gives it
//! no access to files, processes or the program's objects.
//! The state is class-wide and unguarded: the engine belongs to the thread that made it,
//! so every call must come from that thread.
class SCRIPTSETTINGS_EXPORT ScriptSettings : public QObject
{
    Q_OBJECT

public:
    //! Evaluates the script in \a file (not open yet) with the global "ORYX_JS_OS" set to
    //! "win32", then calls its global function "init", if any. Script errors do not stop
    //! this; they show only as missing values later. When the file cannot be read, nothing
    //! changes. A previous script, if any, is dropped.
    static void init(QFile &file);

    //! The script's global property \a name (prototype chain included); invalid when no
    //! script is loaded or the name is not defined.
    static QScriptValue getValue(const QString &name);

    //! Calls the script's global function \a name with \a args and returns its result: an
    //! error value when the function throws, invalid when no script is loaded or \a name
    //! is no function.
    static QScriptValue callMethod(const QString &name, const QList<QScriptValue> &args);

    //! Drops the script; values taken from it become invalid.
    static void release();

private:
    explicit ScriptSettings(QObject *parent = nullptr);

    static QScriptEngine *engine;
    static bool m_hasInit;
};

#endif
