/*
 * Drives TraceTableDialog through its widgets inside a per-test project, then checks what it
 * shows, stores, writes and reports. Each test function and data row opens its own project case in
 * init, and a fresh message-box recorder captures every box the dialog raises. Helpers write small
 * SEG-Y files with known FFIDs and read files back. Another helper builds the index that the
 * OryxSegy library writes, so the dialog's index can be compared byte for byte. Pressing OK is
 * observed through okAndCloseTable, and stored() reads the seven project fields back in one fixed
 * order.
 */
#include "KvDialogProject.h"
#include "KvDialogTable.h"
#include "KvFileDialogRecorder.h"
#include "KvFileSizeLimit.h"
#include "KvLittleEndian.h"
#include "KvMessageBoxRecorder.h"
#include "KvMissingTable.h"
#include "KvQuillonTestSupport.h"
#include "KvSegyFile.h"
#include "KvShotTableScript.h"
#include "OryxSegy.h"
#include "TraceTableDialog.h"
#include "TraceTableSettings.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <atomic>
#include <memory>

#include "KvTestRegistry.h"

using KvDialogTable::child;

namespace {

// A SEG-Y file whose trace i has FFID ffids[i] and channel i + 1.
KvSegyFile segyOf(const QVector<int> &ffids)
{
    // Each trace gets channel i + 1, offset 10 * i and two samples. For ffids {7, 8} that gives
    // channel 1 at offset 0 and channel 2 at offset 10.
    KvSegyFile file;
    file.format = 3;
    for (int i = 0; i < ffids.size(); ++i) {
        KvSegyTrace trace;
        trace.ffid(ffids.at(i)).channel(i + 1).offset(10 * i);
        trace.samples = {1.0, 2.0};
        file.traces.append(trace);
    }
    return file;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array rather than failing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Returns true only when the file opened and every byte was written, so a short write counts
    // as failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The index the file-format library writes for \a segyName under the default definition.
QByteArray libraryIndex(const QString &segyName, const QString &target)
{
    QFile file(segyName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // The library's index is written to a separate target path, so it never overwrites the
    // dialog's own <name>.index. No progress object is passed and stop stays false. A failed build
    // returns an empty array.
    OryxSegy segy(&file);
    QString path = target;
    const std::atomic<bool> stop{false};
    return segy.createSegyIndexFile(path, nullptr, stop) ? contents(path) : QByteArray();
}

// The combo items of the table that OK opens, or "none" when no table was shown; the table
// is closed as the user closes it.
QString okAndCloseTable(TraceTableDialog &dialog)
{
    // The lambda clicks OK. The support call returns the combo items of the ShowHeaderTable that
    // this click shows, joined with '|', as in "1 > 101|2 > 102|3 > 101", or "none" when no table
    // appears.
    return KvShotTableScript::itemsOfTableShownBy(
        "ShowHeaderTable", [&dialog] { child<QPushButton>(&dialog, "okButton")->click(); });
}

// This order sets the order of stored(), and tests index into it, so stored().at(1) is always
// cust1Pos.
const char *const Fields[] = {"segyName", "cust1Pos", "cust1Len", "cust2Pos",
                              "cust2Len", "fastStep", "nowShIdx"};

} // namespace

class TestTraceTableDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void form();
    void fileMarking_data();
    void fileMarking();
    void wordsKeptInHeader_data();
    void wordsKeptInHeader();
    void chooser();
    void okBuildsIndexAndShotListOnce();
    void wrongSizedIndexRewritten();
    void rightSizedIndexUsedUnchanged();
    void cancelStoresNothing();
    void refused_data();
    void refused();
    void refusedWithoutTheDefinition_data();
    void refusedWithoutTheDefinition();
    void failedIndexWriteLeavesNoIndex();
    void picture();

private:
    QString path(const QString &name) const { return m_cases->filePath(name); }
    //! The stored values "field=value", in the order of Fields; "-" for none.
    QStringList stored() const;
    void store(const char *field, const QVariant &value);

    // m_cases lives for the whole run and is reset only in cleanupTestCase. m_boxes is made anew
    // in init, so its requests hold only the current test's boxes.
    std::unique_ptr<KvDialogProject> m_cases;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
};

void TestTraceTableDialog::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_cases = std::make_unique<KvDialogProject>(QStringLiteral("TraceTable_TraceTableDialog_"));
    QVERIFY(m_cases->isReady());
}

void TestTraceTableDialog::cleanupTestCase()
{
    m_cases.reset();
}

void TestTraceTableDialog::init()
{
    // The case name joins the function name and the data tag, so each row of a data-driven test
    // gets its own case name.
    QVERIFY(m_cases->open(QString::fromLatin1(QTest::currentTestFunction())
                          + QString::fromLatin1(QTest::currentDataTag())));
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
}

void TestTraceTableDialog::cleanup()
{
    m_boxes.reset();
}

QStringList TestTraceTableDialog::stored() const
{
    QStringList values;
    for (const char *field : Fields) {
        const QVariant value = m_cases->stored(QLatin1String(field));
        // A null stored value shows as "-", so a field that was never stored reads as, for
        // example, "fastStep=-".
        values << QString::fromLatin1(field) + QLatin1Char('=')
                      + (value.isNull() ? QStringLiteral("-") : value.toString());
    }
    return values;
}

void TestTraceTableDialog::store(const char *field, const QVariant &value)
{
    // On failure, QVERIFY here returns only from this helper. The test is already marked failed
    // but keeps running.
    QVERIFY(m_cases->store(QLatin1String(field), value));
}

void TestTraceTableDialog::form()
{
    TraceTableDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Browse Segy Header"));
    QCOMPARE(dialog.size(), QSize(565, 238));
    const auto *position = child<QSpinBox>(&dialog, "custH1Pos");
    // The position runs from 1 to 239 with a default of 71. The wordsKeptInHeader rows show that
    // its upper limit also falls as the byte count grows, so that position + length - 1 stays
    // within 240.
    QCOMPARE(QVector<int>({position->minimum(), position->maximum(), position->value()}),
             QVector<int>({1, 239, 71}));
    const auto *bytes = child<QSpinBox>(&dialog, "custH2Len");
    // Byte counts step by 2 between 2 and 4, yet a typed 3 is kept, as wordsKeptInHeader shows.
    QCOMPARE(QVector<int>({bytes->minimum(), bytes->maximum(), bytes->singleStep(),
                           bytes->value()}),
             QVector<int>({2, 4, 2, 4}));
    const auto *step = child<QSpinBox>(&dialog, "fastStep");
    QCOMPARE(QVector<int>({step->minimum(), step->maximum(), step->singleStep(), step->value()}),
             QVector<int>({5, 100, 5, 10}));
    QCOMPARE(child<QSpinBox>(&dialog, "custH2Pos")->value(), 237);
    // No stored name: OK is disabled.
    QVERIFY(!child<QPushButton>(&dialog, "okButton")->isEnabled());
    QVERIFY(child<QPushButton>(&dialog, "okButton")->isDefault());
    QCOMPARE(child<QPushButton>(&dialog, "openButton")->text(), QStringLiteral("<>"));
}

void TestTraceTableDialog::fileMarking_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no such file
    QTest::addColumn<bool>("usable");

    QTest::newRow("a file with bytes") << QByteArray("data") << true;
    QTest::newRow("an empty file") << QByteArray("") << false;
    // A null QByteArray, unlike the empty one above, marks the row that writes no file;
    // fileMarking tests isNull to tell the two apart.
    QTest::newRow("no such file") << QByteArray() << false;
}

void TestTraceTableDialog::fileMarking()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, usable);

    const QString name = path(QStringLiteral("line.sgy"));
    if (!bytes.isNull())
        QVERIFY(writeBytes(name, bytes));
    // Each row is checked twice: once with the name stored before the dialog opens, and once with
    // no stored name and the name typed into the field afterwards. Both paths must give the same
    // settings, OK state and text colour.
    for (bool storedName : {true, false}) {
        if (storedName)
            store("segyName", name);
        else
            store("segyName", QVariant());
        TraceTableDialog dialog;
        auto *field = child<QLineEdit>(&dialog, "segyName");
        if (!storedName)
            field->setText(name);
        QCOMPARE(dialog.settings().segyName, name);
        QCOMPARE(child<QPushButton>(&dialog, "okButton")->isEnabled(), usable);
        // A usable file shows its name in black and any other file in red.
        QCOMPARE(field->palette().color(QPalette::Text), usable ? QColor(Qt::black) : QColor(Qt::red));
    }
}

void TestTraceTableDialog::wordsKeptInHeader_data()
{
    QTest::addColumn<QStringList>("storedValues"); // field=value
    QTest::addColumn<QStringList>("steps");        // <box>=<value>, <box>:<typed text>
    QTest::addColumn<QString>("shown");            // custH1Pos,custH1Len,custH2Pos,custH2Len,fastStep
    QTest::addColumn<QString>("fields");           // the same from the settings record

    QTest::newRow("defaults") << QStringList{} << QStringList{} << "71,2,237,4,10" << "71,2,237,4,10";
    // With 4 bytes the last valid start is 237 (237 + 4 - 1 = 240), so 239 is pulled back to 237.
    QTest::newRow("byte count 4 at 239 moves the position to 237")
        << QStringList{} << QStringList{"custH1Pos=239", "custH1Len=4"} << "237,4,237,4,10"
        << "237,4,237,4,10";
    // Typed text goes through the spin box editor, so 3 is kept despite the step of 2. Then 239 is
    // limited to 238, since 238 + 3 - 1 = 240.
    QTest::newRow("a typed byte count of 3 limits the position to 238")
        << QStringList{} << QStringList{"custH2Len:3", "custH2Pos=239"} << "71,2,238,3,10"
        << "71,2,238,3,10";
    QTest::newRow("position 239 with 2 bytes stays")
        << QStringList{} << QStringList{"custH1Pos=239"} << "239,2,237,4,10" << "239,2,237,4,10";
    // Stored values pass through the same limit as soon as the dialog opens. cust1 at 238 with 4
    // bytes becomes 237, and cust2 at 239 with its default 4 bytes also becomes 237.
    QTest::newRow("a stored word beyond the header is clamped at once")
        << QStringList{"cust2Pos=239", "cust1Pos=238", "cust1Len=4"} << QStringList{}
        << "237,4,237,4,10" << "237,4,237,4,10";
    // The stored 500 is clamped to the box maximum of 100, and the settings record holds the
    // clamped value too.
    QTest::newRow("a stored fast step of 500 shows as 100")
        << QStringList{"fastStep=500"} << QStringList{} << "71,2,237,4,100" << "71,2,237,4,100";
    QTest::newRow("fast step typed")
        << QStringList{} << QStringList{"fastStep=35"} << "71,2,237,4,35" << "71,2,237,4,35";
}

void TestTraceTableDialog::wordsKeptInHeader()
{
    QFETCH(QStringList, storedValues);
    QFETCH(QStringList, steps);
    QFETCH(QString, shown);
    QFETCH(QString, fields);

    // Each "field=value" entry is stored as an int under the name before '='.
    for (const QString &value : storedValues)
        store(qPrintable(value.section(QLatin1Char('='), 0, 0)),
              value.section(QLatin1Char('='), 1).toInt());
    TraceTableDialog dialog;
    for (const QString &step : steps) {
        // A ':' marks typed text, which replaces the selected text key by key. An '=' sets the
        // value directly with setValue, bypassing the editor.
        const bool typed = step.contains(QLatin1Char(':'));
        const QChar separator = typed ? QLatin1Char(':') : QLatin1Char('=');
        auto *box = child<QSpinBox>(&dialog, qPrintable(step.section(separator, 0, 0)));
        const QString value = step.section(separator, 1);
        if (typed) {
            box->selectAll();
            QTest::keyClicks(box, value);
        } else {
            box->setValue(value.toInt());
        }
    }
    // The boxes and the settings record are compared separately, so a value that is shown but
    // never copied into the settings still fails.
    QStringList boxes;
    for (const char *name : {"custH1Pos", "custH1Len", "custH2Pos", "custH2Len", "fastStep"})
        boxes << QString::number(child<QSpinBox>(&dialog, name)->value());
    QCOMPARE(boxes.join(QLatin1Char(',')), shown);
    const TraceTableSettings &s = dialog.settings();
    QCOMPARE(QStringLiteral("%1,%2,%3,%4,%5").arg(s.cust1Pos).arg(s.cust1Len).arg(s.cust2Pos)
                 .arg(s.cust2Len).arg(s.fastStep),
             fields);
}

void TestTraceTableDialog::chooser()
{
    const QString chosen = path(QStringLiteral("chosen.sgy"));
    QVERIFY(writeBytes(chosen, "data"));
    KvFileDialogRecorder files;
    // Two answers are queued: the first open returns the chosen file, and the second returns an
    // empty answer, as when the chooser is cancelled.
    files.queueAnswers({{chosen}, {}});
    TraceTableDialog dialog;
    child<QPushButton>(&dialog, "openButton")->click();
    QCOMPARE(files.last().caption, QStringLiteral("Open"));
    QCOMPARE(files.last().directory, m_cases->dataPath());
    QCOMPARE(files.last().filter, QStringLiteral("SEGY Files (*.sgy *.segy *.SGY *.SEGY)"));
    QCOMPARE(child<QLineEdit>(&dialog, "segyName")->text(), chosen);
    QCOMPARE(dialog.settings().segyName, chosen);
    QVERIFY(child<QPushButton>(&dialog, "okButton")->isEnabled());
    // Cancelled: nothing changes.
    child<QPushButton>(&dialog, "openButton")->click();
    // Both requests reached the recorder, and the empty answer left the name as it was.
    QCOMPARE(files.requests().size(), 2);
    QCOMPARE(dialog.settings().segyName, chosen);
}

void TestTraceTableDialog::okBuildsIndexAndShotListOnce()
{
    const QString first = path(QStringLiteral("first.sgy"));
    const QString second = path(QStringLiteral("second.sgy"));
    // Six traces form three runs of FFID (101,101 / 102,102,102 / 101). The list therefore has
    // three entries numbered 1 to 3, and 101 appears twice.
    QVERIFY(segyOf({101, 101, 102, 102, 102, 101}).write(first));
    QVERIFY(segyOf({7, 8}).write(second));
    store("segyName", first);

    TraceTableDialog dialog;
    dialog.show();
    child<QSpinBox>(&dialog, "custH1Pos")->setValue(100);
    child<QSpinBox>(&dialog, "fastStep")->setValue(20);
    QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 101|2 > 102|3 > 101"));
    QVERIFY(m_boxes->requests().isEmpty());
    // OK does not close the dialog; it stays visible after its table is closed.
    QVERIFY(dialog.isVisible());
    // The index the library writes for the same file.
    const QString index = first + QStringLiteral(".index");
    // The dialog writes its index next to the SEG-Y file as <name>.index, and it must match the
    // library's index byte for byte.
    QVERIFY(contents(index) == libraryIndex(first, path(QStringLiteral("library.index"))));
    // Closing the table stored all seven fields, without any navigation.
    QCOMPARE(stored(), QStringList({"segyName=" + first, "cust1Pos=100", "cust1Len=2",
                                    "cust2Pos=237", "cust2Len=4", "fastStep=20", "nowShIdx=0"}));

    // The same name again: the shot list already built, though the index now says otherwise.
    QByteArray other = contents(index);
    // Each index record is 16 bytes. Writing 55 into the first 4 bytes of all six records makes
    // every FFID 55.
    for (int i = 0; i < 6; ++i)
        KvLittleEndian::put(other, 16 * i, 4, 55);
    QVERIFY(writeBytes(index, other));
    // With the same name as last time the list is not rebuilt, so the patched index goes unseen.
    QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 101|2 > 102|3 > 101"));

    // Another file, then the first one again: built each time.
    child<QLineEdit>(&dialog, "segyName")->setText(second);
    QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 7|2 > 8"));
    QVERIFY(QFile::exists(second + QStringLiteral(".index")));
    child<QLineEdit>(&dialog, "segyName")->setText(first);
    // Coming back after another file rebuilds the list. The patched index still has the right
    // size, so it is read as it is, and six records of FFID 55 give one shot.
    QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 55"));
    QCOMPARE(stored().first(), QStringLiteral("segyName=") + first);
    QVERIFY(m_boxes->requests().isEmpty());
}

void TestTraceTableDialog::wrongSizedIndexRewritten()
{
    const QString segy = path(QStringLiteral("line.sgy"));
    QVERIFY(segyOf({3, 3, 4}).write(segy));
    const QString index = segy + QStringLiteral(".index");
    // Two 16-byte records for a three-trace file do not match in size, so the index is rebuilt and
    // the filler bytes are replaced.
    QVERIFY(writeBytes(index, QByteArray(16 * 2, '\x05')));
    store("segyName", segy);
    TraceTableDialog dialog;
    // FFIDs 3, 3, 4 make two shots.
    QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 3|2 > 4"));
    QVERIFY(contents(index) == libraryIndex(segy, path(QStringLiteral("library.index"))));
}

void TestTraceTableDialog::rightSizedIndexUsedUnchanged()
{
    const QString segy = path(QStringLiteral("line.sgy"));
    QVERIFY(segyOf({3, 3, 4}).write(segy));
    const QString index = segy + QStringLiteral(".index");
    // Written under another definition: every FFID 9.
    QByteArray bytes;
    // Each 16-byte record holds FFID 9, then eight zero bytes, then channel i + 1.
    for (int i = 0; i < 3; ++i) {
        KvLittleEndian::append(bytes, 4, 9);
        KvLittleEndian::append(bytes, 8, 0);
        KvLittleEndian::append(bytes, 4, i + 1);
    }
    QVERIFY(writeBytes(index, bytes));
    store("segyName", segy);
    TraceTableDialog dialog;
    QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 9"));
    // The size matches the three traces, so the index is read as written and left unchanged,
    // giving one shot of FFID 9.
    QVERIFY(contents(index) == bytes);
}

void TestTraceTableDialog::cancelStoresNothing()
{
    const QString segy = path(QStringLiteral("line.sgy"));
    QVERIFY(segyOf({1, 2}).write(segy));
    {
        TraceTableDialog dialog;
        child<QLineEdit>(&dialog, "segyName")->setText(segy);
        child<QSpinBox>(&dialog, "custH2Pos")->setValue(5);
        child<QPushButton>(&dialog, "cancelButton")->click();
        // Cancel rejects the dialog, and the stored() check below shows it wrote nothing.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QCOMPARE(stored(), QStringList({"segyName=-", "cust1Pos=-", "cust1Len=-", "cust2Pos=-",
                                    "cust2Len=-", "fastStep=-", "nowShIdx=-"}));
    // After a table, a cancelled change stays unstored: the next dialog shows what the
    // table's closing stored.
    {
        TraceTableDialog dialog;
        child<QLineEdit>(&dialog, "segyName")->setText(segy);
        child<QSpinBox>(&dialog, "custH2Pos")->setValue(5);
        QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 1|2 > 2"));
        child<QSpinBox>(&dialog, "custH2Pos")->setValue(6);
        child<QPushButton>(&dialog, "cancelButton")->click();
    }
    TraceTableDialog again;
    QCOMPARE(child<QSpinBox>(&again, "custH2Pos")->value(), 5);
    QCOMPARE(child<QLineEdit>(&again, "segyName")->text(), segy);
}

void TestTraceTableDialog::refused_data()
{
    QTest::addColumn<QString>("file"); // what line.sgy is when OK is pressed
    QTest::addColumn<QString>("box");

    // The '@' in the expected text is replaced by the file path in refused.
    QTest::newRow("no trace") << "header" << "Error: the file holds no trace that can be read: @";
    QTest::newRow("a partial trace only")
        << "partial" << "Error: the file holds no trace that can be read: @";
    QTest::newRow("gone after marking") << "gone" << "Error: fail to open the file: @";
}

void TestTraceTableDialog::refused()
{
    QFETCH(QString, file);
    QFETCH(QString, box);

    const QString segy = path(QStringLiteral("line.sgy"));
    KvSegyFile segyFile = segyOf({1});
    if (file == QLatin1String("header"))
        segyFile.traces.clear();
    // The "partial" row's header promises 100 samples per trace, but only 240 zero bytes follow,
    // one trace header with no samples.
    if (file == QLatin1String("partial")) {
        segyFile.traces.clear();
        segyFile.samplesPerTrace = 100;
    }
    QVERIFY(segyFile.write(segy));
    if (file == QLatin1String("partial"))
        QVERIFY(writeBytes(segy, contents(segy) + QByteArray(240, '\0')));
    store("segyName", segy);
    TraceTableDialog dialog;
    // OK is enabled because the file exists and has bytes when the dialog marks it. In the "gone"
    // row the file is removed only after that marking.
    QVERIFY(child<QPushButton>(&dialog, "okButton")->isEnabled());
    if (file == QLatin1String("gone"))
        QVERIFY(QFile::remove(segy));
    QCOMPARE(okAndCloseTable(dialog), QStringLiteral("none"));
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().icon, QMessageBox::Critical);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Error"));
    QCOMPARE(m_boxes->last().text, QString(box).replace(QLatin1Char('@'), segy));
    // A refused OK writes no index and stores nothing, so cust1Pos stays unstored.
    QVERIFY(!QFile::exists(segy + QStringLiteral(".index")));
    QCOMPARE(stored().at(1), QStringLiteral("cust1Pos=-"));
}

void TestTraceTableDialog::refusedWithoutTheDefinition_data()
{
    QTest::addColumn<bool>("atTheTable"); // the dialog read the definition, the table cannot
    QTest::newRow("the dialog's read fails") << false;
    QTest::newRow("the table's read fails") << true;
}

// Neither an index nor a table under words the project did not ask for.
void TestTraceTableDialog::refusedWithoutTheDefinition()
{
    QFETCH(bool, atTheTable);
    const QString segy = path(QStringLiteral("line.sgy"));
    QVERIFY(segyOf({1, 1, 2}).write(segy));
    store("segyName", segy);
    std::unique_ptr<KvMissingTable> damaged;
    // KvMissingTable removes the traceheaders table from the project database until it is reset
    // below; damage() reports whether that took effect.
    const auto damage = [&] {
        damaged = std::make_unique<KvMissingTable>(m_cases->database(),
                                                   QStringLiteral("traceheaders"));
        return damaged->isMissing();
    };
    // Damaging the database before the dialog is built makes the dialog's own definition read
    // fail. Damaging it afterwards lets only the table's read fail.
    if (!atTheTable)
        QVERIFY(damage());
    TraceTableDialog dialog;
    if (atTheTable)
        QVERIFY(damage());
    QCOMPARE(okAndCloseTable(dialog), QStringLiteral("none"));
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().icon, QMessageBox::Critical);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Error"));
    QCOMPARE(m_boxes->last().text,
             QStringLiteral("Error: fail to read the trace header definition from the database: ")
                 + m_cases->database().path());
    // The dialog's own read was whole: its index stands.
    QCOMPARE(QFile::exists(segy + QStringLiteral(".index")), atTheTable);
    QCOMPARE(stored().at(1), QStringLiteral("cust1Pos=-"));
    damaged.reset();
    // The dialog keeps what it read; a table shown once the database can be read again.
    if (atTheTable)
        QCOMPARE(okAndCloseTable(dialog), QStringLiteral("1 > 1|2 > 2"));
}

void TestTraceTableDialog::failedIndexWriteLeavesNoIndex()
{
    const QString segy = path(QStringLiteral("line.sgy"));
    // 25000 traces with FFID 1 + i / 100 give 250 shots of 100 traces each, so the list has 249
    // '|' separators.
    QVector<int> ffids(25000);
    for (int i = 0; i < ffids.size(); ++i)
        ffids[i] = 1 + i / 100;
    QVERIFY(segyOf(ffids).write(segy));
    const QString index = segy + QStringLiteral(".index");
    // 80 bytes is five records, not 25000, so the old index has to be rewritten.
    QVERIFY(writeBytes(index, QByteArray(80, 'x')));
    store("segyName", segy);
    TraceTableDialog dialog;
    QString items;
    {
        // The limit of 200000 is set only inside this block and falls below the 16 * 25000 =
        // 400000 bytes the index needs, so the rewrite fails.
        const KvFileSizeLimit limit(200000);
        QVERIFY(limit.isSet());
        items = okAndCloseTable(dialog);
    }
    QCOMPARE(items, QStringLiteral("none"));
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().text, QStringLiteral("Error: fail to create the file: ") + index);
    // The failed write leaves no index at all, not even the old 80 bytes.
    QVERIFY(!QFile::exists(index));
    // Once there is room, the same OK builds it.
    QCOMPARE(okAndCloseTable(dialog).count(QLatin1Char('|')), 249);
    QCOMPARE(QFileInfo(index).size(), qint64(16 * 25000));
}

void TestTraceTableDialog::picture()
{
    const QString segy = path(QStringLiteral("line.sgy"));
    QVERIFY(segyOf({1, 1, 2}).write(segy));
    store("segyName", segy);
    // The custom word at 181 with 4 bytes gives the picture non-default values.
    store("cust1Pos", 181);
    store("cust1Len", 4);
    TraceTableDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The grabbed window is saved as a test artifact; only the save itself is checked.
    QVERIFY(dialog.grab().save(KvQuillonTestSupport::artifact(QStringLiteral("TraceTableDialog.png"))));
}

KV_TEST_MAIN(TestTraceTableDialog)
#include "TestTraceTableDialog.moc"
