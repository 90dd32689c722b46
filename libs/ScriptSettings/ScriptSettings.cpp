/*
 * Holds one class-wide script engine. init reads the file, drops any earlier engine through
 * release and evaluates the script. getValue and callMethod then read its globals until release
 * deletes it.
 */
#include "ScriptSettings.h"

#include <QFile>
#include <QScriptEngine>
#include <QTextStream>

QScriptEngine *ScriptSettings::engine = nullptr;
bool ScriptSettings::m_hasInit = false;

ScriptSettings::ScriptSettings(QObject *parent)
    : QObject(parent)
{
}

void ScriptSettings::init(QFile &file)
{
    const QString fileName = file.fileName();
    // An unreadable file returns before release, so a script loaded earlier stays in use.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QTextStream stream(&file);
    const QString program = stream.readAll();
    file.close();

    // A second init without release would otherwise leak the first engine.
    release();
    engine = new QScriptEngine;
    engine->globalObject().setProperty(QStringLiteral("ORYX_JS_OS"), QStringLiteral("win32"));
    engine->evaluate(program, fileName, 1);
    engine->globalObject().property(QStringLiteral("init")).call();
    m_hasInit = true;
}

QScriptValue ScriptSettings::getValue(const QString &name)
{
    if (!m_hasInit)
        return QScriptValue();
    return engine->globalObject().property(name);
}

QScriptValue ScriptSettings::callMethod(const QString &name, const QList<QScriptValue> &args)
{
    if (!m_hasInit)
        return QScriptValue();
    return engine->globalObject().property(name).call(QScriptValue(), args);
}

void ScriptSettings::release()
{
    m_hasInit = false;
    // Deleting a null engine does nothing, so release may run before any init or twice in a row.
    delete engine;
    engine = nullptr;
}
