/*
 * Checks header stamping end to end on a copy of the program whose folder links the built plugins.
 * A ten-trace SEG-Y file and a first-break file with picks on traces 2 and 5 are written first.
 * The hook answers the add dialog's two file dialogs with them in order: the fb file, then the
 * SEG-Y file. After the two OK clicks, the expected bytes are built by patching the 32-bit word at
 * byte 236 of every trace header. The test then polls until the file on disk equals them and a
 * PickStamp log appears in the project's log folder, before opening the Journal View.
 */
#include "KvFbFile.h"
#include "KvProgramRun.h"
#include "KvSegyFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The header stamping in the real program: its Tools entry follows the project, a card is
// added through the add dialog with its file dialogs answered, OK stamps the word, and the
// log browser opens over the job's log.

namespace {

// Menu path used by the "menu" commands. A refusal echoes it back with "menu " in front.
const char *const Entry = "Tools|Pick Writer to SEGY Header";

// Screenshot path in the artifacts folder beside the bin folder; the folder is made if needed.
QString artifact(const QString &name)
{
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

// Gives the whole file, or an empty array when it cannot be opened, so a missing file simply
// compares unequal.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestQuillonPickStamp : public QObject
{
    Q_OBJECT

private slots:
    void stampThroughTheToolsMenu();

private:
    bool answered(KvProgramRun &run, const QString &command, const QString &key,
                  const QString &value);
};

bool TestQuillonPickStamp::answered(KvProgramRun &run, const QString &command,
                                    const QString &key, const QString &value)
{
    run.send(command);
    return run.waitForLine(key, value);
}

void TestQuillonPickStamp::stampThroughTheToolsMenu()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString home = root.filePath("home");
    const QString runtime = root.filePath("runtime");
    const QString data = root.filePath("data");
    for (const QString &folder : {home, runtime, data})
        QVERIFY(QDir().mkpath(folder));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                       | QFileDevice::ExeOwner);
    const QString folder = root.filePath("program");
    // true brings the shipped database along; programFolderWithoutDatabase passes false and the
    // program then refuses to start.
    const QString program = KvProgramRun::copyProgram(folder, true);
    QVERIFY(!program.isEmpty());
    // The plugins arrive by a link to the built folder, so the copy loads the same tools.
    QVERIFY(QFile::link(qEnvironmentVariable("KV_BIN_DIR") + "/plugins", folder + "/plugins"));

    // Ten traces of one shot; picks on traces 2 and 5.
    const KvSegyFile segy = KvSegyFile::regular(5, 10, 4);
    const QString segyName = data + "/line.sgy";
    const QString fbName = data + "/line.fb";
    QVERIFY(segy.write(segyName));
    KvFbFile fb;
    for (int trace : {2, 5}) {
        KvFbRecord record;
        record.ffid = 1;
        record.trace_no = trace;
        // Trace 2 gets 21.0 and trace 5 gets 52.5. The stamped words expected below are 21 and 52.
        record.fb_time = 10.5f * trace;
        record.status = 1;
        fb.records << record;
    }
    QVERIFY(fb.write(fbName));

    KvProgramRun run(program, home, runtime, {"KV_HOOK_FILES=" + fbName + "|" + segyName});
    QVERIFY2(run.waitForKey("desktop"), qPrintable(run.errorOutput()));
    // Before any project exists, the entry is refused.
    QVERIFY(answered(run, QStringLiteral("menu ") + Entry, "refused",
                     QStringLiteral("menu ") + Entry));

    QVERIFY(answered(run, "trigger action_New_Project", "dialog",
                     "KvProjectCreateDlg|New Project"));
    QVERIFY(answered(run, "set txtProjectName Stamp", "set", "txtProjectName"));
    QVERIFY(answered(run, "set txtDataPath " + data, "set", "txtDataPath"));
    QVERIFY(answered(run, "click btnOk", "clicked", "btnOk"));
    QVERIFY2(run.waitForLine("project", "Stamp"), qPrintable(run.errorOutput()));

    QVERIFY(answered(run, QStringLiteral("menu ") + Entry, "dialog",
                     "PickStampDialog|Pick Writer to SEGY Header"));
    QVERIFY(answered(run, "click addButton", "dialog", "PickStampAddDialog|Add Job Card"));
    // Each file line carries the dialog's title and starting folder. Both files are asked in the
    // data folder.
    QVERIFY(answered(run, "click openFBName", "file", "Add|" + data));
    QVERIFY(answered(run, "click openSEGYName", "file", "Add|" + data));
    const QString addPicture = artifact("pickstamp-program-add-dialog.png");
    QVERIFY(answered(run, "grab " + addPicture, "grabbed", addPicture));
    QVERIFY(answered(run, "click okButton", "clicked", "okButton"));
    // The add dialog has gone: the main dialog's OK is the one now.
    QTest::qWait(300);
    QVERIFY(answered(run, "click okButton", "clicked", "okButton"));

    QByteArray expected = segy.bytes();
    // Each trace holds a 240-byte header plus 4 samples of 4 bytes, so it is 256 bytes long.
    const int trBytes = 240 + 4 * 4;
    for (const auto &patch : {std::pair<int, qint32>{2, 21}, {5, 52}}) {
        // Traces start after the 3600 bytes of file headers. For trace 2 the word sits at 3600 +
        // 256 + 236 = 4092.
        const int at = 3600 + (patch.first - 1) * trBytes + 236;
        expected[at] = 0;
        expected[at + 1] = 0;
        expected[at + 2] = 0;
        // Written big-endian: the three high bytes are zero and the low byte holds the value,
        // which works here because 21 and 52 fit in one byte.
        expected[at + 3] = char(patch.second);
    }
    // Not every trace is picked: the others hold the void value -9999 (0xffffd8f1).
    for (int k = 1; k <= 10; ++k) {
        if (k == 2 || k == 5)
            continue;
        const int at = 3600 + (k - 1) * trBytes + 236;
        expected.replace(at, 4, QByteArray::fromHex("ffffd8f1"));
    }
    // Polled for up to 30 s, because the stamping runs on after OK has been answered.
    QTRY_COMPARE_WITH_TIMEOUT(contents(segyName), expected, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(data + "/log").entryList({"PickStamp_*_*.txt"}).isEmpty(),
                             10000);

    QVERIFY(answered(run, "menu Tools|Journal View", "dialog", "KvJournalView|Journal View"));
    const QString journalPicture = artifact("pickstamp-program-journal.png");
    QVERIFY(answered(run, "grab " + journalPicture, "grabbed", journalPicture));
    run.send("close");
    QVERIFY(run.waitForLine("closed", "1"));
    QVERIFY(run.waitForEnd());
    // Only a clean end is required here; the exit code is not compared.
    QVERIFY(!run.crashed());
}

KV_TEST_MAIN(TestQuillonPickStamp)
#include "TestQuillonPickStamp.moc"
