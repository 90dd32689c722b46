/*
 * Exports a first-break file to text through the Tools menu of a program copy, then reads the
 * job's log in the Journal View. init copies the program into a folder whose name has a space and
 * links in only the built extensions plugins. The hook answers the writer's three Add dialogs in
 * order: the file, a missing file, then the file again. The test checks that the missing card
 * keeps OK refused, clears the cards, adds the file again and runs the job. It polls for the text
 * output and a closed log, then selects that log in the browser. Text widgets are read through
 * shows(), which asks repeatedly because a click reaches the dialog only after its command is
 * answered.
 */
#include "KvFbFile.h"
#include "KvProgramRun.h"
#include "PickWriterExpected.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The Tools menu of the real program: a first-break file exported to text, then its job log
// found and read in the log browser. The program folder holds only the tool plugins.
class TestQuillonPickWriter : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void exportThenReadItsLog();

private:
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);
    //! Asks for the text of \a widget in the top dialog until it is \a text: a click
    //! reaches the dialog from the event loop, after its command was answered.
    bool shows(KvProgramRun &run, const QString &widget, QString text);
    //! The finished log of the export in \a folder, or empty when none is there yet.
    static QString finishedLog(const QString &folder);
    static QString artifact(const QString &name);

    // Replaced in init, so the previous test's folders go with the old QTemporaryDir.
    std::unique_ptr<QTemporaryDir> m_root;
    QString m_home;
    QString m_runtime;
    // Path of the copied program that each run starts.
    QString m_program;
};

void TestQuillonPickWriter::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    QVERIFY(KvProgramRun::makeUserFolders(m_root->path(), m_home, m_runtime));
    const QString folder = m_root->filePath(QStringLiteral("program folder"));
    m_program = KvProgramRun::copyProgram(folder, true);
    QVERIFY(!m_program.isEmpty());
    // Only the extensions subfolder of the built plugins is linked inside a real plugins folder.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/plugins")));
    QVERIFY(QFile::link(qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/plugins/extensions"),
                        folder + QStringLiteral("/plugins/extensions")));
}

bool TestQuillonPickWriter::answered(KvProgramRun &run, const QString &command,
                                     const QString &key, const QString &value)
{
    run.send(command);
    return run.waitForLine(key, value);
}

bool TestQuillonPickWriter::shows(KvProgramRun &run, const QString &widget, QString text)
{
    // text is taken by value, so its newlines are replaced in a copy. The answer line carries them
    // as the two characters backslash and n. For example, "a\nb" is compared as "widget|a\\nb".
    const QString line = widget + QLatin1Char('|') + text.replace(QLatin1Char('\n'),
                                                                  QLatin1String("\\n"));
    // Up to 30 asks, each waiting up to 1000 ms, so roughly half a minute in all before giving up.
    for (int asked = 0; asked < 30; ++asked) {
        run.send(QStringLiteral("text ") + widget);
        if (run.waitForLine(QStringLiteral("text"), line, 1000))
            return true;
    }
    // On failure, the last text answer is printed to show how far the widget got.
    qWarning().noquote() << "last shown:" << run.value(QStringLiteral("text"));
    return false;
}

QString TestQuillonPickWriter::finishedLog(const QString &folder)
{
    // The closing line and the date after it: the job has ended and its log is closed.
    static const QRegularExpression closed(
        QStringLiteral("The jobs of exporting FB to text finished\\.\\n[^\\n]+\\n$"));
    // Exactly one matching log is accepted. None means the job has not written yet, and more than
    // one gives no single answer; both return empty so the poll keeps trying.
    const QStringList logs =
        QDir(folder).entryList({QStringLiteral("FBtoText_*_*.txt")}, QDir::Files);
    if (logs.size() != 1)
        return QString();
    QFile file(folder + QLatin1Char('/') + logs.first());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QString text = QString::fromLocal8Bit(file.readAll());
    // The pattern is anchored at the end, so a log still being written, without its final date
    // line and newline, does not match. Text mode turns CRLF into \n first.
    return closed.match(text).hasMatch() ? file.fileName() : QString();
}

QString TestQuillonPickWriter::artifact(const QString &name)
{
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

void TestQuillonPickWriter::exportThenReadItsLog()
{
    const QString data = m_home + QStringLiteral("/line 30");
    QVERIFY(QDir().mkpath(data));
    const QString input = data + QStringLiteral("/line30.fb");
    const QString missing = data + QStringLiteral("/gone.fb");
    const KvFbFile records = KvFbFile::regular(48, 12);
    QVERIFY(records.write(input));

    // "Add" is answered with the file, then with one that does not exist, then the file again.
    const QStringList files{input, missing, input};
    KvProgramRun run(m_program, m_home, m_runtime,
                     {QStringLiteral("KV_HOOK_FILES=") + files.join(QLatin1Char('|'))});
    QVERIFY2(run.waitForKey(QStringLiteral("desktop")), qPrintable(run.errorOutput()));
    // The log browser needs a project; the writer does not.
    QVERIFY(answered(run, QStringLiteral("menu Tools|Journal View"), QStringLiteral("refused"),
                     QStringLiteral("menu Tools|Journal View")));

    QVERIFY(answered(run, QStringLiteral("trigger action_New_Project"),
                     QStringLiteral("dialog"), QStringLiteral("KvProjectCreateDlg|New Project")));
    QVERIFY(answered(run, QStringLiteral("set txtProjectName Line 30"), QStringLiteral("set"),
                     QStringLiteral("txtProjectName")));
    QVERIFY(answered(run, QStringLiteral("set txtDataPath ") + data, QStringLiteral("set"),
                     QStringLiteral("txtDataPath")));
    QVERIFY(answered(run, QStringLiteral("click btnOk"), QStringLiteral("clicked"),
                     QStringLiteral("btnOk")));
    QVERIFY2(run.waitForLine(QStringLiteral("project"), QStringLiteral("Line 30")),
             qPrintable(run.errorOutput()));

    QVERIFY(answered(run, QStringLiteral("menu Tools|Pick Writer to Text"),
                     QStringLiteral("triggered"), QStringLiteral("Tools|Pick Writer to Text")));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"),
                             QStringLiteral("PickWriterDialog|Pick Writer")),
             qPrintable(run.errorOutput()));
    // Every Add opens a multi-select dialog in the project's data folder and reports this line.
    const QString asked = QStringLiteral("Add(multiSelect)|") + data;
    for (int added = 1; added <= 2; ++added) {
        run.send(QStringLiteral("click addButton"));
        // waitForLines waits until added such lines have been seen in total. This keeps each click
        // paired with its own dialog, giving the file and then the missing one.
        QVERIFY(run.waitForLines(QStringLiteral("file"), asked, added));
    }
    // Both answers became cards, the missing file included.
    QVERIFY(shows(run, QStringLiteral("jobCardTotal"), QStringLiteral("2")));
    // The missing file is drawn red and keeps OK disabled.
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("refused"),
                     QStringLiteral("click okButton")));
    const QString writer = artifact(QStringLiteral("quillon_pickwriter_missing_file.png"));
    QVERIFY(answered(run, QStringLiteral("grabdialog ") + writer, QStringLiteral("grabbed"),
                     writer));

    // Clearing drops both cards. The next Add takes the third list entry, the file again.
    QVERIFY(answered(run, QStringLiteral("click clearButton"), QStringLiteral("clicked"),
                     QStringLiteral("clearButton")));
    QVERIFY(answered(run, QStringLiteral("click addButton"), QStringLiteral("clicked"),
                     QStringLiteral("addButton")));
    // A third file line means the third answer has been used.
    QVERIFY(run.waitForLines(QStringLiteral("file"), asked, 3));
    // The output name is proposed as the input path with ".txt" added.
    QVERIFY(shows(run, QStringLiteral("outputName"), input + QStringLiteral(".txt")));
    QVERIFY(answered(run, QStringLiteral("click okButton"), QStringLiteral("clicked"),
                     QStringLiteral("okButton")));

    // Put in place only when complete.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(input + QStringLiteral(".txt")), 60000);
    QFile text(input + QStringLiteral(".txt"));
    QVERIFY(text.open(QIODevice::ReadOnly));
    // PickWriterExpected builds the expected text from the same records that were written to the
    // input.
    QCOMPARE(text.readAll(), PickWriterExpected().text(records.records));
    QString log;
    // log is assigned inside the condition, so the path found by the last successful poll is kept
    // for the reads below.
    QTRY_VERIFY_WITH_TIMEOUT(!(log = finishedLog(data + QStringLiteral("/log"))).isEmpty(),
                             60000);
    QFile logFile(log);
    QVERIFY(logFile.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString logText = QString::fromLocal8Bit(logFile.readAll());
    // The log names the output path it wrote.
    QVERIFY(logText.contains(QStringLiteral("Output file: ") + input + QStringLiteral(".txt")));

    QVERIFY(answered(run, QStringLiteral("menu Tools|Journal View"), QStringLiteral("triggered"),
                     QStringLiteral("Tools|Journal View")));
    QVERIFY2(run.waitForLine(QStringLiteral("dialog"),
                             QStringLiteral("KvJournalView|Journal View")),
             qPrintable(run.errorOutput()));
    // The browser row is the log's name without extension. For example, "FBtoText_x_y.txt" gives
    // "logContainer|FBtoText_x_y".
    const QString row = QStringLiteral("logContainer|") + QFileInfo(log).completeBaseName();
    QVERIFY(answered(run, QStringLiteral("select ") + row, QStringLiteral("selected"), row));
    QVERIFY(shows(run, QStringLiteral("filename"), log));
    // The browser must show the whole log text exactly as read from disk.
    QVERIFY(shows(run, QStringLiteral("logBrowser"), logText));
    const QString journal = artifact(QStringLiteral("quillon_journal_view.png"));
    QVERIFY(answered(run, QStringLiteral("grabdialog ") + journal, QStringLiteral("grabbed"),
                     journal));

    run.send(QStringLiteral("close"));
    QVERIFY(run.waitForLine(QStringLiteral("closed"), QStringLiteral("1")));
    QVERIFY(run.waitForEnd());
    QVERIFY(!run.crashed());
    QCOMPARE(run.exitCode(), 0);
}

KV_TEST_MAIN(TestQuillonPickWriter)
#include "TestQuillonPickWriter.moc"
