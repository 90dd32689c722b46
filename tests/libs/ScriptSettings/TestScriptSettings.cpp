/*
 * Exercises ScriptSettings, a static interface that loads one script file into a script engine,
 * predefines ORYX_JS_OS, runs the script's init function, and then answers getValue and callMethod
 * until release deletes the engine. Each case writes its script to a uniquely numbered file in a
 * temporary folder and hands it to init through load. cleanup releases after every case, so no
 * engine outlives the case that made it. Several cases keep a QScriptValue across release or a
 * second init, and take its turning invalid as proof that the old engine was deleted.
 */
#include "ScriptSettings.h"

#include <QFile>
#include <QScriptValue>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

class TestScriptSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void readsValues_data();
    void readsValues();
    void callsFunctions_data();
    void callsFunctions();
    void keepsStateBetweenCalls();
    void scriptErrorsStillInitialise_data();
    void scriptErrorsStillInitialise();
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();
    void readsNothingBeforeInit();
    void readsNothingAfterRelease();
    void secondInitReplacesScript();

private:
    QString writeScript(const QByteArray &text);
    void load(const QByteArray &text);

    // Holds every script written during the run; initTestCase checks once that it could be
    // created.
    QTemporaryDir m_dir;
    // Counts the scripts written so far, so that each gets its own name (the first is
    // settings1.js) and no case reads a file left by another.
    int m_scripts = 0;
};

void TestScriptSettings::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Runs after every data row as well as every function, so each row starts without an engine;
// readsNothingBeforeInit depends on this.
void TestScriptSettings::cleanup()
{
    ScriptSettings::release();
}

QString TestScriptSettings::writeScript(const QByteArray &text)
{
    const QString path = m_dir.filePath(QStringLiteral("settings%1.js").arg(++m_scripts));
    QFile file(path);
    // A script that cannot be written would make the results meaningless, so the whole run stops
    // instead of one case failing.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestScriptSettings::load(const QByteArray &text)
{
    // The QFile is passed unopened, so init has to open and read it itself;
    // unreadableFileChangesNothing relies on the same behaviour.
    QFile file(writeScript(text));
    ScriptSettings::init(file);
}

void TestScriptSettings::readsValues_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected");

    // Script numbers arrive as doubles, so whole numbers below are expected as 48.0 or 1.0 rather
    // than ints, arrays arrive as QVariantList and objects as QVariantMap.
    QTest::newRow("os given to the script") << QByteArray("") << "ORYX_JS_OS" << QVariant("win32");
    QTest::newRow("os seen while evaluating")
        << QByteArray("var seen = ORYX_JS_OS == 'win32' ? 'windows' : 'other';") << "seen"
        << QVariant("windows");
    QTest::newRow("number") << QByteArray("var depth = 12.5;") << "depth" << QVariant(12.5);
    QTest::newRow("string") << QByteArray("var unit = \"ms\";") << "unit" << QVariant("ms");
    QTest::newRow("boolean") << QByteArray("var agc = true;") << "agc" << QVariant(true);
    QTest::newRow("array") << QByteArray("var gates = [100, 250.5];") << "gates"
                           << QVariant(QVariantList{100.0, 250.5});
    QTest::newRow("object") << QByteArray("var pick = { window: 40, mode: 'peak' };") << "pick"
                            << QVariant(QVariantMap{{"window", 40.0}, {"mode", "peak"}});
    QTest::newRow("global without var") << QByteArray("traces = 48;") << "traces"
                                        << QVariant(48.0);
    // init runs after the script text is evaluated and after ORYX_JS_OS is defined, so it can read
    // both; here label becomes "win32" + "-ready".
    QTest::newRow("set by init")
        << QByteArray("var label;\nfunction init() { label = ORYX_JS_OS + '-ready'; }") << "label"
        << QVariant("win32-ready");
    // calls ends at 1, so loading runs init exactly once and reading a value does not run it
    // again.
    QTest::newRow("init called once")
        << QByteArray("var calls = 0;\nfunction init() { ++calls; }") << "calls" << QVariant(1.0);
    // shared exists only on Object.prototype, so the lookup has to follow the prototype chain of
    // the global object rather than read only its own properties.
    QTest::newRow("through the prototype chain")
        << QByteArray("Object.prototype.shared = 7;") << "shared" << QVariant(7.0);
}

void TestScriptSettings::readsValues()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, name);
    QFETCH(QVariant, expected);

    load(script);
    const QScriptValue value = ScriptSettings::getValue(name);
    QVERIFY(value.isValid());
    QCOMPARE(value.toVariant(), expected);
    // Every row also confirms that an unknown name gives an invalid value, not a valid undefined
    // one.
    QVERIFY(!ScriptSettings::getValue(QStringLiteral("undefinedName")).isValid());
}

void TestScriptSettings::callsFunctions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QVariant>("expected");

    // The "strings" row relies on script concatenation: "a" + 1 gives "a1".
    QTest::newRow("numbers") << "add" << QVariantList{2.0, 3.5} << QVariant(5.5);
    QTest::newRow("strings") << "add" << QVariantList{"a", 1.0} << QVariant("a1");
    QTest::newRow("no arguments") << "os" << QVariantList{} << QVariant("win32");
    // Calling kind with no arguments leaves a undefined, and typeof reports the text "undefined".
    QTest::newRow("missing argument is undefined")
        << "kind" << QVariantList{} << QVariant("undefined");
    QTest::newRow("all arguments passed") << "count" << QVariantList{1.0, 2.0, 3.0}
                                          << QVariant(3.0);
    // limit returns maxOffset, which only init assigns, so a result of 90 shows that init ran
    // before the call.
    QTest::newRow("value prepared by init") << "limit" << QVariantList{} << QVariant(90.0);
}

void TestScriptSettings::callsFunctions()
{
    QFETCH(QString, name);
    QFETCH(QVariantList, args);
    QFETCH(QVariant, expected);

    load("function add(a, b) { return a + b; }\n"
         "function os() { return ORYX_JS_OS; }\n"
         "function kind(a) { return typeof a; }\n"
         "function count() { return arguments.length; }\n"
         "var maxOffset;\n"
         "function limit() { return maxOffset; }\n"
         "function init() { maxOffset = 90; }\n");
    // Strings become string values and every other argument becomes a number, which covers each
    // type used in the rows.
    QList<QScriptValue> scriptArgs;
    for (const QVariant &arg : args)
        scriptArgs << (arg.type() == QVariant::String ? QScriptValue(arg.toString())
                                                      : QScriptValue(arg.toDouble()));
    const QScriptValue result = ScriptSettings::callMethod(name, scriptArgs);
    QVERIFY(result.isValid());
    QCOMPARE(result.toVariant(), expected);
}

void TestScriptSettings::keepsStateBetweenCalls()
{
    load("var n = 0;\n"
         "function next() { return ++n; }\n"
         "function fail() { throw new Error('bad gate'); }\n"
         "var notAFunction = 3;\n");

    QCOMPARE(ScriptSettings::callMethod(QStringLiteral("next"), {}).toInt32(), 1);
    // A thrown error comes back as a valid error value that carries its message, unlike a call to
    // a missing function.
    const QScriptValue error = ScriptSettings::callMethod(QStringLiteral("fail"), {});
    QVERIFY(error.isError());
    QVERIFY(error.toString().contains(QLatin1String("bad gate")));
    // A thrown error must not spoil the calls that follow.
    QCOMPARE(ScriptSettings::callMethod(QStringLiteral("next"), {}).toInt32(), 2);
    QCOMPARE(ScriptSettings::getValue(QStringLiteral("n")).toInt32(), 2);

    // A name that is unknown, or that holds something other than a function, gives an invalid
    // value and not an error.
    QVERIFY(!ScriptSettings::callMethod(QStringLiteral("missing"), {}).isValid());
    QVERIFY(!ScriptSettings::callMethod(QStringLiteral("notAFunction"), {}).isValid());
}

void TestScriptSettings::scriptErrorsStillInitialise_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("evaluatedBeforeError");

    // A syntax error stops the whole text from running; a run-time error stops only the
    // statements after it, and "init" (declared, so hoisted) still runs.
    QTest::newRow("syntax error")
        << QByteArray("var before = 1;\nfunction init() { ready = true; }\nvar broken = ;\n")
        << false;
    QTest::newRow("run-time error")
        << QByteArray("var before = 1;\nfunction init() { ready = true; }\nnoSuchFunction();\n")
        << true;
}

void TestScriptSettings::scriptErrorsStillInitialise()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, evaluatedBeforeError);

    // ORYX_JS_OS must be defined even when evaluating the text fails, so it is set before the
    // script runs.
    load(script);
    QCOMPARE(ScriptSettings::getValue(QStringLiteral("ORYX_JS_OS")).toString(),
             QStringLiteral("win32"));
    QCOMPARE(ScriptSettings::getValue(QStringLiteral("before")).isValid(), evaluatedBeforeError);
    QCOMPARE(ScriptSettings::getValue(QStringLiteral("ready")).isValid(), evaluatedBeforeError);
    // In the run-time case init exists, so calling it again returns a valid undefined value; in
    // the syntax case nothing was declared, so the call gives an invalid value.
    QCOMPARE(ScriptSettings::callMethod(QStringLiteral("init"), {}).isValid(),
             evaluatedBeforeError);
    if (evaluatedBeforeError) {
        QCOMPARE(ScriptSettings::getValue(QStringLiteral("before")).toInt32(), 1);
        QVERIFY(ScriptSettings::getValue(QStringLiteral("ready")).toBool());
    }
}

void TestScriptSettings::unreadableFileChangesNothing_data()
{
    QTest::addColumn<bool>("loadedBefore");
    QTest::addColumn<QString>("path");

    const QString missing = m_dir.filePath(QStringLiteral("missing.js"));
    QTest::newRow("missing file, nothing loaded") << false << missing;
    QTest::newRow("missing file, script loaded") << true << missing;
    QTest::newRow("folder, nothing loaded") << false << m_dir.path();
    QTest::newRow("folder, script loaded") << true << m_dir.path();
    QTest::newRow("empty name, script loaded") << true << QString();
}

void TestScriptSettings::unreadableFileChangesNothing()
{
    QFETCH(bool, loadedBefore);
    QFETCH(QString, path);

    if (loadedBefore)
        load("var kept = 'yes';");
    // Read before the failing init so the test can see whether the earlier engine survives it;
    // without a loaded script it is invalid from the start.
    const QScriptValue earlier = ScriptSettings::getValue(QStringLiteral("kept"));

    // A missing file, a folder and an empty name all fail to open, and each must leave the earlier
    // state as it was, including the state of having no engine at all.
    QFile file(path);
    ScriptSettings::init(file);

    QCOMPARE(ScriptSettings::getValue(QStringLiteral("ORYX_JS_OS")).isValid(), loadedBefore);
    QCOMPARE(ScriptSettings::getValue(QStringLiteral("kept")).isValid(), loadedBefore);
    // The engine that held the earlier value is still alive.
    QCOMPARE(earlier.isValid(), loadedBefore);
    if (loadedBefore)
        QCOMPARE(earlier.toString(), QStringLiteral("yes"));
}

void TestScriptSettings::readsNothingBeforeInit()
{
    // Relies on cleanup having released the engine of the previous case, since the cases run in
    // declaration order.
    QVERIFY(!ScriptSettings::getValue(QStringLiteral("ORYX_JS_OS")).isValid());
    QVERIFY(!ScriptSettings::callMethod(QStringLiteral("init"), {}).isValid());
    ScriptSettings::release(); // harmless without a script
    QVERIFY(!ScriptSettings::getValue(QStringLiteral("ORYX_JS_OS")).isValid());
}

void TestScriptSettings::readsNothingAfterRelease()
{
    load("var gain = 2;\nfunction twice(x) { return 2 * x; }\n");
    const QScriptValue gain = ScriptSettings::getValue(QStringLiteral("gain"));
    QCOMPARE(gain.toInt32(), 2);
    // The braced 4 becomes a numeric QScriptValue, so twice returns 8.
    QCOMPARE(ScriptSettings::callMethod(QStringLiteral("twice"), {4}).toInt32(), 8);

    ScriptSettings::release();
    QVERIFY(!ScriptSettings::getValue(QStringLiteral("gain")).isValid());
    QVERIFY(!ScriptSettings::getValue(QStringLiteral("ORYX_JS_OS")).isValid());
    QVERIFY(!ScriptSettings::callMethod(QStringLiteral("twice"), {4}).isValid());
    QVERIFY2(!gain.isValid(), "release must delete the engine");

    // A second release finds no engine and must leave everything as it is.
    ScriptSettings::release();
    QVERIFY(!ScriptSettings::getValue(QStringLiteral("gain")).isValid());
}

void TestScriptSettings::secondInitReplacesScript()
{
    load("var first = 1;\nvar shared = 'first';\n");
    const QScriptValue first = ScriptSettings::getValue(QStringLiteral("first"));
    QVERIFY(first.isValid());

    // The second script declares shared again; reading "second" and finding no first shows that
    // the new engine starts empty instead of adding to the old one.
    load("var second = 2;\nvar shared = 'second';\n");
    QVERIFY2(!first.isValid(), "the first engine must be deleted, not leaked");
    QVERIFY(!ScriptSettings::getValue(QStringLiteral("first")).isValid());
    QCOMPARE(ScriptSettings::getValue(QStringLiteral("second")).toInt32(), 2);
    QCOMPARE(ScriptSettings::getValue(QStringLiteral("shared")).toString(),
             QStringLiteral("second"));
}

KV_TEST_MAIN(TestScriptSettings)
#include "TestScriptSettings.moc"
