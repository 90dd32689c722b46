/*
 * Qt Test cases that drive KvTraceHeaderDefineDlg through child widgets found by object name.
 * These widgets are a position and a byte-count spin box per header word, the scalar checkbox, the
 * file field and its button, the Save, Default and Create Index buttons, and the preview table.
 * Before each test, init opens a fresh test database session and reopens the project with its data
 * path in a temporary directory; it also installs a message-box recorder that captures boxes
 * instead of showing them, and cleanup tears these down again. Survey writes synthetic SEG-Y files
 * into that directory. The tests then compare the preview, the red-flagged words, the stored
 * traceheaders row, the change signal and any written index file against expected values.
 */
#include "KvTraceHeaderDefineDlg.h"

#include "KvBaseUtil.h"
#include "KvFileDialogRecorder.h"
#include "KvFileLineEdit.h"
#include "KvMessageBoxRecorder.h"
#include "KvProgressWatcher.h"
#include "KvProjectManager.h"
#include "KvQuillonTestSupport.h"
#include "KvSegyFile.h"
#include "KvTestDatabase.h"
#include "KvTraceHeaderDefineNode.h"
#include "KvUnreadTable.h"
#include "TraceHeaderDefineDelegate.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// The words in the order of the definition: preview column title, position box, byte box,
// column of the table traceheaders.
struct WordNames
{
    const char *title;
    const char *position;
    const char *bytes;
    const char *column;
};

// One entry per header word, in the order the preview shows its columns: form() checks the header
// titles against these titles, and withoutStoredRowTheDefaultsShow indexes this array with the
// same word number as KvTraceHeaderDefine's pos and bytes arrays, so the order must match both.
const WordNames Words[] = {
    {"ffid", "ffid_pos", "ffid_bytes", "ffid"},
    {"channel", "ch_no_pos", "ch_no_bytes", "channel_no"},
    {"offset", "offset_pos", "offset_bytes", "offset"},
    {"g_elev", "grp_elev_pos", "grp_elev_bytes", "group_elev"},
    {"s_elev", "sou_elev_pos", "sou_elev_bytes", "source_elev"},
    {"s_depth", "sou_depth_pos", "sou_depth_bytes", "source_depth"},
    {"source_x", "sou_x_pos", "sou_x_bytes", "source_x"},
    {"source_y", "sou_y_pos", "sou_y_bytes", "source_y"},
    {"group_x", "grp_x_pos", "grp_x_bytes", "group_x"},
    {"group_y", "grp_y_pos", "grp_y_bytes", "group_y"},
    {"s_line", "sou_line_pos", "sou_line_bytes", "source_line"},
    {"s_stat", "sou_station_pos", "sou_station_bytes", "source_stat"},
    {"g_line", "grp_line_pos", "grp_line_bytes", "group_line"},
    {"g_stat", "grp_station_pos", "grp_station_bytes", "group_stat"},
    {"coor_scalar", "scalar_coord_pos", "scalar_coord_bytes", "coor_scalar"},
};

// A land survey as the preview should find it plausible: one source per shot, `channels`
// receivers 10 m apart east of it, coordinates stored in the units of the scalar.
struct Survey
{
    // One shot per entry; each shot gives `channels` traces, so the trace count is ffids.size() *
    // channels, e.g. {101, 102} with 3 channels gives 6 traces.
    QList<int> ffids{101};
    int channels = 3;
    // Written unchanged into every trace; coordinates are multiplied by unitsPerMetre before
    // storing, so scalar -100 with 100 units stores 5000 m as 500000.
    qint16 scalar = 0;
    double unitsPerMetre = 1.0;
    //! The source station word; 0 gives 100 + the shot's number.
    qint32 sourceStation = 0;

    // Builds the traces shot by shot, channel by channel. Source x is 5000 + 100 per shot and y is
    // 20000 m. Each group lies 10 m per channel east of its source, with an offset of 10 *
    // channel. Source line and station are 7 + shot and sourceStation (or 100 + shot). Group line
    // and station are 8 and 200 + channel. Every trace carries the same four samples.
    KvSegyFile file() const
    {
        KvSegyFile segy;
        for (int shot = 0; shot < ffids.size(); ++shot) {
            const double sourceX = 5000 + 100 * shot;
            const double y = 20000;
            const auto stored
                = [this](double metres) { return qint32(qRound(metres * unitsPerMetre)); };
            for (int channel = 1; channel <= channels; ++channel) {
                KvSegyTrace trace;
                trace.ffid(ffids.at(shot)).channel(channel).offset(10 * channel);
                // Only the source values here change from shot to shot, so within one shot only
                // the first value varies between traces.
                trace.elevations(50 + channel, 60 + shot, 5 + shot);
                trace.scalar(scalar);
                trace.source(stored(sourceX), stored(y));
                trace.group(stored(sourceX + 10 * channel), stored(y));
                // A sourceStation of 0 selects the per-shot default, so stations differ between
                // shots unless a value is given.
                trace.sourceLineStation(7 + shot, sourceStation ? sourceStation : 100 + shot);
                trace.groupLineStation(8, 200 + channel);
                trace.withSamples({0, 1, 0, -1});
                segy.traces.append(trace);
            }
        }
        return segy;
    }
};

} // namespace

// Lets Survey be a QTest data column and be read back with QFETCH in previewChecks.
Q_DECLARE_METATYPE(Survey)

class TestKvTraceHeaderDefineDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void withoutStoredRowTheDefaultsShow();
    void storedDefinitionIsShown();
    void changingBackDisablesSave();
    void saveStoresTheForm_data();
    void saveStoresTheForm();
    void defaultStoresNothing();
    void previewChecks_data();
    void previewChecks();
    void previewFollowsTheFileField();
    void refusedFileIsNamedWithItsReason();
    void fileChosenInTheDataFolder();
    void createIndexStoresThenIndexes();
    void createIndexWithTheStoredDefinition();
    void failedStoreIsReported_data();
    void failedStoreIsReported();
    void openedWithoutTheDefinitionStoresNothing_data();
    void openedWithoutTheDefinitionStoresNothing();
    void screenshot();

private:
    // Finds a child by object name; the type defaults to QSpinBox because most lookups are the
    // position and byte boxes. findChild returns nullptr when no child of that name and type
    // exists.
    template <typename T = QSpinBox>
    static T *child(KvTraceHeaderDefineDlg &dialog, const char *name)
    {
        return dialog.findChild<T *>(QLatin1String(name));
    }
    static QPushButton *button(KvTraceHeaderDefineDlg &dialog, const char *name)
    {
        return child<QPushButton>(dialog, name);
    }
    // The preview model must be a QStandardItemModel for item() and rowCount() to be checked; any
    // other model type gives nullptr here.
    static QStandardItemModel *preview(KvTraceHeaderDefineDlg &dialog)
    {
        return qobject_cast<QStandardItemModel *>(
            child<QTableView>(dialog, "tableView")->model());
    }
    // Lists the titles of the words whose boxes show red text.
    static QStringList redWords(KvTraceHeaderDefineDlg &dialog);
    // Sets form widgets from a map of object name to value.
    static void apply(KvTraceHeaderDefineDlg &dialog, const QVariantMap &settings);
    // Writes a survey into the temporary directory and returns its path, or an empty string if
    // writing failed.
    QString write(const Survey &survey, const QString &name) const;
    // Reads back the stored trace header row of the current project.
    QVariantMap stored() const;
    // Makes every later update of the traceheaders table fail.
    void refuseUpdates() const;

    // One directory for the whole test case, so every test writes its SEG-Y files under a name of
    // its own.
    QTemporaryDir m_files;
    std::unique_ptr<KvTestDatabase> m_db;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    // Set by init from openSession; -1 means no session was opened.
    int m_project = -1;
};

// The position and byte boxes of a word must share one text colour. If they differ, the result is
// the single entry "mismatch at <title>", so a comparison fails with a readable reason. Otherwise
// the red titles are collected in Words order, e.g. {"offset"} when only the offset boxes are red.
QStringList TestKvTraceHeaderDefineDlg::redWords(KvTraceHeaderDefineDlg &dialog)
{
    QStringList red;
    for (const WordNames &word : Words) {
        const QColor position = child(dialog, word.position)->palette().color(QPalette::Text);
        const QColor bytes = child(dialog, word.bytes)->palette().color(QPalette::Text);
        if (position != bytes)
            return {QStringLiteral("mismatch at %1").arg(QLatin1String(word.title))};
        if (position == QColor(Qt::red))
            red << QLatin1String(word.title);
    }
    return red;
}

// QVariantMap iterates in key order, so e.g. ffid_bytes is set before ffid_pos.
// "scalar_coord_enabled" is the only checkbox key; every other key must name a spin box and its
// value is set as an int.
void TestKvTraceHeaderDefineDlg::apply(KvTraceHeaderDefineDlg &dialog, const QVariantMap &settings)
{
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        if (it.key() == QLatin1String("scalar_coord_enabled"))
            child<QCheckBox>(dialog, "scalar_coord_enabled")->setChecked(it.value().toBool());
        else
            child(dialog, it.key().toLatin1().constData())->setValue(it.value().toInt());
    }
}

QString TestKvTraceHeaderDefineDlg::write(const Survey &survey, const QString &name) const
{
    const QString path = m_files.filePath(name);
    // An empty result signals a failed write; callers check it with isEmpty.
    return survey.file().write(path) ? path : QString();
}

QVariantMap TestKvTraceHeaderDefineDlg::stored() const
{
    // The row's keys are table column names, which differ from box names, e.g. box sou_x_pos is
    // column source_x_pos.
    return m_db->defineRow(QStringLiteral("traceheaders"), 1, m_project);
}

void TestKvTraceHeaderDefineDlg::refuseUpdates() const
{
    // SQLite's raise(abort) rolls back any update with the message 'refused'. Inserts still pass,
    // so tests first create the row and then call this, so that only the dialog's store fails.
    QVERIFY(m_db->exec(QStringLiteral("create trigger refuse_update before update on "
                                      "traceheaders begin select raise(abort, 'refused'); end")));
}

void TestKvTraceHeaderDefineDlg::initTestCase()
{
    // Every test writes into this directory, so the whole case stops if it could not be created.
    QVERIFY(m_files.isValid());
    KvQuillonTestSupport::startBaseLibrary();
}

// A new database and session per test keep stored rows from leaking between tests. Reopening the
// project with data_path set to the temporary directory is what the file dialog is expected to
// start in.
void TestKvTraceHeaderDefineDlg::init()
{
    m_db = std::make_unique<KvTestDatabase>();
    m_project = m_db->openSession(QStringLiteral("headers"));
    QVERIFY(m_project != -1);
    KvProjectDefine project = KvProjectManager::instance().define();
    project.data_path = m_files.path();
    KvProjectManager::instance().closeProject();
    KvProjectManager::instance().openProject(project);
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
}

void TestKvTraceHeaderDefineDlg::cleanup()
{
    // The recorder goes first, then the session ends before its database object is destroyed.
    m_boxes.reset();
    KvTestDatabase::endSession();
    m_db.reset();
}

// Checks the fixed layout, the buttons, the box ranges and the empty preview of a freshly opened
// dialog.
void TestKvTraceHeaderDefineDlg::form()
{
    KvTraceHeaderDefineDlg dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("KvTraceHeaderDefineDlg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Define Trace Header"));
    QCOMPARE(dialog.size(), QSize(530, 600));
    QCOMPARE(dialog.font().pointSize(), 9);
    QVERIFY(qobject_cast<KvFileLineEdit *>(child<QLineEdit>(dialog, "txtFileName")));
    QVERIFY(child<QLineEdit>(dialog, "txtFileName")->text().isEmpty());
    QCOMPARE(button(dialog, "btnFileSelect")->size(), QSize(51, 23));

    QPushButton *save = button(dialog, "btnOk");
    QCOMPARE(save->text(), QStringLiteral("Save"));
    QVERIFY(!save->isEnabled());
    QVERIFY(save->isDefault());
    QPushButton *index = button(dialog, "btnGenerateIndex");
    QCOMPARE(index->text(), QStringLiteral("Create Index"));
    QVERIFY(!index->isEnabled());
    QCOMPARE(index->maximumWidth(), 0);
    QCOMPARE(button(dialog, "btnDefault")->text(), QStringLiteral("&Default"));

    // Ranges: the two line words also take a divisor above 240.
    for (const WordNames &word : Words) {
        QSpinBox *position = child(dialog, word.position);
        const bool line = QByteArray(word.title).endsWith("_line");
        QCOMPARE(position->minimum(), 0);
        QCOMPARE(position->maximum(), line ? 999999999 : 240);
        QVERIFY(position->minimumWidth() >= 110);
        QSpinBox *bytes = child(dialog, word.bytes);
        const bool scalar = QByteArray(word.title) == "coor_scalar";
        QCOMPARE(bytes->minimum(), 2);
        QCOMPARE(bytes->maximum(), scalar ? 2 : 4);
        QCOMPARE(bytes->buttonSymbols(),
                 scalar ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
        if (!scalar)
            QCOMPARE(bytes->singleStep(), 2);
    }
    auto *coordinates = child<QCheckBox>(dialog, "scalar_coord_enabled");
    QCOMPARE(coordinates->text(), QStringLiteral("Scalar to all coordinates"));
    QCOMPARE(coordinates->layoutDirection(), Qt::RightToLeft);
    QVERIFY(!coordinates->isTristate());

    // previewChecks finds columns by these titles, so header order and Words order must agree.
    QStringList titles;
    QStandardItemModel *model = preview(dialog);
    for (int column = 0; column < model->columnCount(); ++column)
        titles << model->headerData(column, Qt::Horizontal).toString();
    QStringList expected;
    for (const WordNames &word : Words)
        expected << QLatin1String(word.title);
    QCOMPARE(titles, expected);
    auto *table = child<QTableView>(dialog, "tableView");
    QVERIFY(table->alternatingRowColors());
    QVERIFY(qobject_cast<TraceHeaderDefineDelegate *>(table->itemDelegate()));
    QCOMPARE(model->rowCount(), 0);
}

// With no stored row, the form shows a default-constructed KvTraceHeaderDefine. Save stays
// disabled because nothing differs from the opening values.
void TestKvTraceHeaderDefineDlg::withoutStoredRowTheDefaultsShow()
{
    QCOMPARE(m_db->rowCount(QStringLiteral("traceheaders"), 1, m_project), 0);
    KvTraceHeaderDefineDlg dialog;
    const KvTraceHeaderDefine defaults;
    for (int word = 0; word < KvTraceHeaderDefine::WordCount; ++word) {
        QCOMPARE(child(dialog, Words[word].position)->value(), defaults.pos[word]);
        QCOMPARE(child(dialog, Words[word].bytes)->value(), defaults.bytes[word]);
    }
    QVERIFY(!child<QCheckBox>(dialog, "scalar_coord_enabled")->isChecked());
    QVERIFY(!button(dialog, "btnOk")->isEnabled());
}

void TestKvTraceHeaderDefineDlg::storedDefinitionIsShown()
{
    KvTraceHeaderDefineNode().define(); // makes the row
    // Column names differ from box names: source_line_pos feeds the box sou_line_pos. The update
    // sets a line divisor of 0 and enables the scalar.
    QVERIFY(m_db->exec(QStringLiteral("update traceheaders set ffid_pos=17, offset_bytes=2, "
                                      "source_line_pos=0, scalar_coord_enabled=1 where "
                                      "user_id=1 and project_id=?"),
                       {m_project}));
    KvTraceHeaderDefineDlg dialog;
    QCOMPARE(child(dialog, "ffid_pos")->value(), 17);
    QCOMPARE(child(dialog, "offset_bytes")->value(), 2);
    QCOMPARE(child(dialog, "sou_line_pos")->value(), 0);
    QVERIFY(child<QCheckBox>(dialog, "scalar_coord_enabled")->isChecked());
    QVERIFY(!button(dialog, "btnOk")->isEnabled());
}

// Save is enabled only while the form differs from what the dialog opened with. Returning
// grp_y_pos to 85, its opening value, disables Save again, and the checkbox counts as a change
// too.
void TestKvTraceHeaderDefineDlg::changingBackDisablesSave()
{
    KvTraceHeaderDefineDlg dialog;
    QSpinBox *box = child(dialog, "grp_y_pos");
    box->setValue(101);
    QVERIFY(button(dialog, "btnOk")->isEnabled());
    box->setValue(85);
    QVERIFY(!button(dialog, "btnOk")->isEnabled());
    child<QCheckBox>(dialog, "scalar_coord_enabled")->setChecked(true);
    QVERIFY(button(dialog, "btnOk")->isEnabled());
}

void TestKvTraceHeaderDefineDlg::saveStoresTheForm_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("informs");
    // Moving a word that index files hold asks the user to remove them.
    QTest::newRow("source x position") << "sou_x_pos" << 101 << "source_x_pos" << false;
    QTest::newRow("source line divisor") << "sou_line_pos" << 1000 << "source_line_pos" << false;
    QTest::newRow("ffid position") << "ffid_pos" << 17 << "ffid_pos" << true;
    QTest::newRow("ffid bytes") << "ffid_bytes" << 2 << "ffid_bytes" << true;
    QTest::newRow("channel position") << "ch_no_pos" << 21 << "channel_no_pos" << true;
    QTest::newRow("channel bytes") << "ch_no_bytes" << 2 << "channel_no_bytes" << true;
    QTest::newRow("offset position") << "offset_pos" << 25 << "offset_pos" << true;
    QTest::newRow("offset bytes") << "offset_bytes" << 2 << "offset_bytes" << true;
}

// Changes one box and saves. The dialog must accept, announce the change once, and store the value
// under its column name. ffid_pos must stay at its default 9 unless it is the box that was
// changed.
void TestKvTraceHeaderDefineDlg::saveStoresTheForm()
{
    QFETCH(QString, box);
    QFETCH(int, value);
    QFETCH(QString, column);
    QFETCH(bool, informs);
    QSignalSpy announced(&KvProjectManager::instance(),
                         &KvProjectManager::traceHeaderDefineChanged);
    KvTraceHeaderDefineDlg dialog;
    child(dialog, box.toLatin1().constData())->setValue(value);
    button(dialog, "btnOk")->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(announced.count(), 1);
    QCOMPARE(stored().value(column).toInt(), value);
    QCOMPARE(stored().value(QStringLiteral("ffid_pos")).toInt(), box == "ffid_pos" ? 17 : 9);
    QCOMPARE(m_boxes->requests().size(), informs ? 1 : 0);
    if (informs) {
        // Inside this block, `box` names the recorded request, not the fetched box name.
        const KvMessageBox::Request box = m_boxes->last();
        QCOMPARE(box.icon, QMessageBox::Information);
        QCOMPARE(box.title, QStringLiteral("information"));
        QCOMPARE(box.text, QStringLiteral("You have changed the header definition, please "
                                          "remove all the index files."));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

// The stored row holds ffid_pos 17 and group_y_bytes 2. Default puts 9 and 4 into the form, which
// enables Save because it now differs from the row. It stores nothing, and a rejected dialog
// leaves the row as it was.
void TestKvTraceHeaderDefineDlg::defaultStoresNothing()
{
    KvTraceHeaderDefineNode().define();
    QVERIFY(m_db->exec(QStringLiteral("update traceheaders set ffid_pos=17, group_y_bytes=2 "
                                      "where user_id=1 and project_id=?"),
                       {m_project}));
    KvTraceHeaderDefineDlg dialog;
    QVERIFY(!button(dialog, "btnOk")->isEnabled());
    button(dialog, "btnDefault")->click();
    QCOMPARE(child(dialog, "ffid_pos")->value(), 9);
    QCOMPARE(child(dialog, "grp_y_bytes")->value(), 4);
    QVERIFY(button(dialog, "btnOk")->isEnabled());
    QCOMPARE(stored().value(QStringLiteral("ffid_pos")).toInt(), 17);
    dialog.reject();
    QCOMPARE(stored().value(QStringLiteral("group_y_bytes")).toInt(), 2);
}

// Each row gives a survey, form settings, the expected row count, the expected text of some
// first-row cells by column title, and the words expected in red.
void TestKvTraceHeaderDefineDlg::previewChecks_data()
{
    QTest::addColumn<Survey>("survey");
    QTest::addColumn<QVariantMap>("settings");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QVariantMap>("firstRow");
    QTest::addColumn<QStringList>("red");

    Survey plain;
    // Enables the scalar checkbox and sets nothing else.
    const QVariantMap scaled{{"scalar_coord_enabled", true}};
    // Source x is stored as 500000; with the scalar enabled, -100 divides it back to 5000 and
    // shows "5000.000".
    Survey centimetres = plain;
    centimetres.scalar = -100;
    centimetres.unitsPerMetre = 100;
    QTest::newRow("scalar -100 divides, 3 decimals")
        << centimetres << scaled << 3
        << QVariantMap{{"source_x", "5000.000"}, {"source_y", "20000.000"},
                       {"group_x", "5010.000"}, {"coor_scalar", "-100"}}
        << QStringList();
    // Without the scalar the stored centimetres are far from the offsets.
    QTest::newRow("scalar -100 unused")
        << centimetres << QVariantMap() << 3 << QVariantMap{{"source_x", "500000"}}
        << QStringList{"offset"};
    // Source x is stored as 500, and scalar 10 multiplies it to "5000.00".
    Survey decametres = plain;
    decametres.scalar = 10;
    decametres.unitsPerMetre = 0.1;
    QTest::newRow("scalar 10 multiplies, 2 decimals")
        << decametres << scaled << 3
        << QVariantMap{{"source_x", "5000.00"}, {"group_x", "5010.00"}, {"group_y", "20000.00"}}
        << QStringList();
    // A scalar of 0 means no scaling, as SEG-Y has it.
    QTest::newRow("scalar 0 leaves them unscaled")
        << plain << scaled << 3
        << QVariantMap{{"source_x", "5000.0"}, {"group_x", "5010.0"}, {"coor_scalar", "0"}}
        << QStringList();

    Survey stations = plain;
    stations.sourceStation = 12345;
    QTest::newRow("line position 1000 divides the station")
        << stations << QVariantMap{{"sou_line_pos", 1000}} << 3
        << QVariantMap{{"s_line", "12"}, {"s_stat", "345"}} << QStringList();
    QTest::newRow("line position 0 is line 1 (2D)")
        << plain << QVariantMap{{"sou_line_pos", 0}, {"grp_line_pos", 0}} << 3
        << QVariantMap{{"s_line", "1"}, {"g_line", "1"}} << QStringList();

    // A single trace gives one preview row and flags offset.
    Survey single = plain;
    single.channels = 1;
    QTest::newRow("one trace: the offset never varies")
        << single << QVariantMap() << 1
        << QVariantMap{{"ffid", "101"}, {"channel", "1"}, {"offset", "10"}}
        << QStringList{"offset"};
    // Two shots of 3 channels give 6 rows; the first row shows shot 0's source elevation 60 + 0.
    Survey shots = plain;
    shots.ffids = {101, 102};
    QTest::newRow("two FFIDs in the preview")
        << shots << QVariantMap() << 6 << QVariantMap{{"ffid", "101"}, {"s_elev", "60"}}
        << QStringList{"channel", "s_elev", "s_depth", "source_x", "source_y", "s_line",
                       "s_stat", "coor_scalar"};
    // 150 traces are written but the preview is expected to hold 100 rows.
    Survey wide = plain;
    wide.channels = 150;
    QTest::newRow("the first 100 traces only") << wide << QVariantMap() << 100
                                               << QVariantMap{{"channel", "1"}} << QStringList();
    // Moving the group elevation to byte 45 makes g_elev show 60, the value the s_elev column
    // shows in the two-FFID row, and both words are flagged.
    QTest::newRow("both elevations at one position")
        << plain << QVariantMap{{"grp_elev_pos", 45}} << 3 << QVariantMap{{"g_elev", "60"}}
        << QStringList{"g_elev", "s_elev"};
    // Bytes 11-12 hold the low half of the 32-bit FFID.
    QTest::newRow("byte count 3 reads 16 bits")
        << plain << QVariantMap{{"ffid_pos", 11}, {"ffid_bytes", 3}} << 3
        << QVariantMap{{"ffid", "101"}} << QStringList();
    // With FFID at bytes 9-12 and channel at 13-16, both big-endian, bytes 11-14 hold 101 and then
    // the channel's high half 0, giving 101 * 65536 = 6619136.
    QTest::newRow("4 bytes at the same place")
        << plain << QVariantMap{{"ffid_pos", 11}} << 3
        << QVariantMap{{"ffid", QString::number(101 * 65536)}} << QStringList();
    // Bytes 225 to 232 are unused, so zero.
    QTest::newRow("implausible words")
        << plain
        << QVariantMap{{"ffid_pos", 225}, {"sou_depth_pos", 73}, {"grp_station_pos", 229}}
        << 3 << QVariantMap{{"ffid", "0"}, {"s_depth", "5000"}}
        << QStringList{"ffid", "s_depth", "g_stat"};
}

// The file is named before any setting is applied, so every expected value depends on the preview
// following later changes. The column loop looks each expected key up among the Words titles.
void TestKvTraceHeaderDefineDlg::previewChecks()
{
    QFETCH(Survey, survey);
    QFETCH(QVariantMap, settings);
    QFETCH(int, rows);
    QFETCH(QVariantMap, firstRow);
    QFETCH(QStringList, red);
    const QString path = write(survey, QStringLiteral("survey.sgy"));
    QVERIFY(!path.isEmpty());

    KvTraceHeaderDefineDlg dialog;
    child<QLineEdit>(dialog, "txtFileName")->setText(path);
    // The preview follows every change made after the file was named.
    apply(dialog, settings);

    QStandardItemModel *model = preview(dialog);
    QCOMPARE(model->rowCount(), rows);
    for (auto it = firstRow.cbegin(); it != firstRow.cend(); ++it) {
        int column = 0;
        while (QLatin1String(Words[column].title) != it.key())
            ++column;
        QCOMPARE(model->item(0, column)->text(), it.value().toString());
    }
    QCOMPARE(redWords(dialog), red);
}

// A missing path leaves the table empty, Create Index disabled and nothing red. The real two-shot
// file gives 6 rows and 8 flagged words, matching the two-FFID row of previewChecks.
void TestKvTraceHeaderDefineDlg::previewFollowsTheFileField()
{
    Survey shots;
    shots.ffids = {101, 102};
    const QString path = write(shots, QStringLiteral("two.sgy"));
    KvTraceHeaderDefineDlg dialog;
    auto *field = child<QLineEdit>(dialog, "txtFileName");
    QPushButton *index = button(dialog, "btnGenerateIndex");

    field->setText(path + QStringLiteral(".missing"));
    QCOMPARE(preview(dialog)->rowCount(), 0);
    QVERIFY(!index->isEnabled());
    QCOMPARE(redWords(dialog), QStringList());

    field->setText(path);
    QCOMPARE(preview(dialog)->rowCount(), 6);
    QVERIFY(index->isEnabled());
    const QStringList red = redWords(dialog);
    QCOMPARE(red.size(), 8);

    // Without a file the table empties and the boxes keep their colours.
    field->clear();
    QCOMPARE(preview(dialog)->rowCount(), 0);
    QVERIFY(!index->isEnabled());
    // A box change without a file must not recolour the boxes, so the red list stays the same.
    child(dialog, "sou_x_pos")->setValue(74);
    QCOMPARE(redWords(dialog), red);
}

// The two bytes written at offset 3224 make the dialog treat the file as little-endian. It then
// shows no rows and one warning naming the full path.
void TestKvTraceHeaderDefineDlg::refusedFileIsNamedWithItsReason()
{
    Survey shots;
    shots.ffids = {101, 102};
    const QString path = write(shots, QStringLiteral("swapped.sgy"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(3224));
    file.write("\x05\x00", 2);
    file.close();

    KvTraceHeaderDefineDlg dialog;
    child<QLineEdit>(dialog, "txtFileName")->setText(path);
    QCOMPARE(preview(dialog)->rowCount(), 0);
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().text,
             QStringLiteral("%1 is a little-endian SEG-Y file, which is not read.").arg(path));
    QCOMPARE(m_boxes->last().icon, QMessageBox::Warning);
}

// The file button must ask the recorder for exactly one open-file request, with this caption and
// filter, rooted in the project's data path set by init and parented to the dialog. The answer
// fills the field and the preview.
void TestKvTraceHeaderDefineDlg::fileChosenInTheDataFolder()
{
    const QString path = write(Survey(), QStringLiteral("chosen.sgy"));
    KvFileDialogRecorder files;
    files.setAnswer({path});
    KvTraceHeaderDefineDlg dialog;
    button(dialog, "btnFileSelect")->click();

    QCOMPARE(files.requests().size(), 1);
    const KvFileDialog::Request request = files.last();
    QCOMPARE(request.kind, KvFileDialog::OpenFile);
    QCOMPARE(request.caption, QStringLiteral("Select Segy file."));
    QCOMPARE(request.directory, m_files.path());
    QCOMPARE(request.filter, QStringLiteral("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
    QCOMPARE(request.parent, &dialog);
    QCOMPARE(child<QLineEdit>(dialog, "txtFileName")->text(), path);
    QCOMPARE(preview(dialog)->rowCount(), 3);

    // A cancelled choice keeps the name.
    files.setAnswer({});
    button(dialog, "btnFileSelect")->click();
    QCOMPARE(child<QLineEdit>(dialog, "txtFileName")->text(), path);
}

// Create Index first stores the form: one announcement, ffid_pos 13 stored, and no box shown. It
// then writes the index with one progress display. Each trace gets a 16-byte record whose first
// four bytes, little-endian, hold the FFID read at the form's position, here channels 1, 2 and 3.
void TestKvTraceHeaderDefineDlg::createIndexStoresThenIndexes()
{
    const QString path = write(Survey(), QStringLiteral("index.sgy"));
    const QString index = path + QStringLiteral(".index");
    KvProgressWatcher progress;
    QSignalSpy announced(&KvProjectManager::instance(),
                         &KvProjectManager::traceHeaderDefineChanged);
    KvTraceHeaderDefineDlg dialog;
    child<QLineEdit>(dialog, "txtFileName")->setText(path);
    // The index takes its FFIDs from where the form puts them: here the channel word.
    child(dialog, "ffid_pos")->setValue(13);
    button(dialog, "btnGenerateIndex")->click();

    QCOMPARE(announced.count(), 1);
    QCOMPARE(stored().value(QStringLiteral("ffid_pos")).toInt(), 13);
    QVERIFY(m_boxes->requests().isEmpty());
    QCOMPARE(progress.shown().size(), 1);
    QFile file(index);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray records = file.readAll();
    QCOMPARE(records.size(), 3 * 16);
    for (int trace = 0; trace < 3; ++trace)
        QCOMPARE(qFromLittleEndian<qint32>(records.constData() + 16 * trace), trace + 1);
    // After the store, the stored row is what counts as unchanged, so Save is disabled.
    QVERIFY(!button(dialog, "btnOk")->isEnabled());

    // The form still differs from what the dialog opened with, but is stored already:
    // Save stays open and stores nothing.
    QSpinBox *box = child(dialog, "sou_x_pos");
    box->setValue(74);
    box->setValue(73);
    QVERIFY(button(dialog, "btnOk")->isEnabled());
    button(dialog, "btnOk")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!button(dialog, "btnOk")->isEnabled());
    QCOMPARE(announced.count(), 1);
    QVERIFY(m_boxes->requests().isEmpty());
    dialog.reject();
    QCOMPARE(stored().value(QStringLiteral("ffid_pos")).toInt(), 13);
}

// Three traces give a 48-byte index even when the form matches the stored row.
void TestKvTraceHeaderDefineDlg::createIndexWithTheStoredDefinition()
{
    // Nothing to store is no reason to refuse the index.
    const QString path = write(Survey(), QStringLiteral("same.sgy"));
    KvProgressWatcher progress;
    KvTraceHeaderDefineDlg dialog;
    child<QLineEdit>(dialog, "txtFileName")->setText(path);
    button(dialog, "btnGenerateIndex")->click();
    QVERIFY(m_boxes->requests().isEmpty());
    QCOMPARE(QFileInfo(path + QStringLiteral(".index")).size(), 3 * 16);
}

void TestKvTraceHeaderDefineDlg::failedStoreIsReported_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("Save") << "btnOk";
    QTest::newRow("Create Index") << "btnGenerateIndex";
}

// The trigger makes the store fail for either button. The result is one warning, no acceptance, no
// announcement, and ffid_pos still at 9. No index file is written and no progress is shown.
void TestKvTraceHeaderDefineDlg::failedStoreIsReported()
{
    QFETCH(QString, buttonName);
    const QString path = write(Survey(), QStringLiteral("refused.sgy"));
    KvTraceHeaderDefineNode().define();
    refuseUpdates();
    KvProgressWatcher progress;
    QSignalSpy announced(&KvProjectManager::instance(),
                         &KvProjectManager::traceHeaderDefineChanged);
    KvTraceHeaderDefineDlg dialog;
    child<QLineEdit>(dialog, "txtFileName")->setText(path);
    child(dialog, "ffid_pos")->setValue(13);
    button(dialog, buttonName.toLatin1().constData())->click();

    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().icon, QMessageBox::Warning);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Warning"));
    QCOMPARE(m_boxes->last().text,
             QStringLiteral("The trace header definition could not be stored."));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(announced.count(), 0);
    QCOMPARE(stored().value(QStringLiteral("ffid_pos")).toInt(), 9);
    // No index of a definition that is not the project's.
    QVERIFY(!QFile::exists(path + QStringLiteral(".index")));
    QVERIFY(progress.shown().isEmpty());
}

void TestKvTraceHeaderDefineDlg::openedWithoutTheDefinitionStoresNothing_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<bool>("held"); // held by another process, else a table gone
    QTest::newRow("Save, database held") << "btnOk" << true;
    QTest::newRow("Save, table gone") << "btnOk" << false;
    QTest::newRow("Create Index, table gone") << "btnGenerateIndex" << false;
}

// The project puts the FFID at byte 17. A form that showed the defaults in its place, since
// the database could not be read, stores nothing of them, also once it can be read again.
void TestKvTraceHeaderDefineDlg::openedWithoutTheDefinitionStoresNothing()
{
    QFETCH(QString, buttonName);
    QFETCH(bool, held);
    // Stores FFID at byte 17 and keeps the row as `before`, to show later that nothing changed it.
    KvTraceHeaderDefine project;
    project.pos[KvTraceHeaderDefine::Ffid] = 17;
    QVERIFY(KvTraceHeaderDefineNode().setDefine(project));
    const QVariantMap before = stored();
    const QString path = write(Survey(), QStringLiteral("unread.sgy"));
    KvProgressWatcher progress;
    QSignalSpy announced(&KvProjectManager::instance(),
                         &KvProjectManager::traceHeaderDefineChanged);
    // The dialog is built while KvUnreadTable keeps the table unreadable, so it opens with the
    // default ffid_pos 9. Leaving the block ends that before the button is clicked.
    std::unique_ptr<KvTraceHeaderDefineDlg> dialog;
    {
        const KvUnreadTable unread(*m_db, QStringLiteral("traceheaders"), held);
        QVERIFY2(unread.unusable().isEmpty(), qPrintable(unread.unusable()));
        dialog = std::make_unique<KvTraceHeaderDefineDlg>();
    }
    QCOMPARE(child(*dialog, "ffid_pos")->value(), 9);
    child<QLineEdit>(*dialog, "txtFileName")->setText(path);
    // Changing the channel position makes the form differ from its opening values, so the button
    // has something to store.
    child(*dialog, "ch_no_pos")->setValue(21);
    button(*dialog, buttonName.toLatin1().constData())->click();

    // Either button ends in one warning naming the database path. The stored row is unchanged and
    // no index is written.
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().icon, QMessageBox::Warning);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Warning"));
    QCOMPARE(m_boxes->last().text,
             QStringLiteral("Error: fail to read the trace header definition from the database: ")
                 + m_db->path());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(announced.count(), 0);
    QCOMPARE(stored(), before);
    QVERIFY(!QFile::exists(path + QStringLiteral(".index")));
    QVERIFY(progress.shown().isEmpty());
}

// Two shots of 4 channels with scalar -100 and the checkbox on are shown, grabbed and saved as a
// test artifact. The first-row channel cell is then scanned for a strongly red pixel.
void TestKvTraceHeaderDefineDlg::screenshot()
{
    Survey shots;
    shots.ffids = {101, 102};
    shots.channels = 4;
    shots.scalar = -100;
    shots.unitsPerMetre = 100;
    const QString path = write(shots, QStringLiteral("line12.sgy"));
    KvTraceHeaderDefineDlg dialog;
    child<QLineEdit>(dialog, "txtFileName")->setText(path);
    child<QCheckBox>(dialog, "scalar_coord_enabled")->setChecked(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage picture = dialog.grab().toImage();
    const QString name = QStringLiteral("KvTraceHeaderDefineDlg.png");
    QVERIFY(picture.save(KvQuillonTestSupport::artifact(name)));
    // Red text of the flagged columns reaches the picture.
    const QTableView *table = child<QTableView>(dialog, "tableView");
    // Column 1 is the channel column in Words order.
    const QRect channel = table->visualRect(preview(dialog)->index(0, 1));
    // visualRect is in viewport coordinates; mapping to the dialog matches the grabbed image,
    // which starts at the dialog's origin.
    const QPoint origin = table->viewport()->mapTo(&dialog, channel.topLeft());
    bool red = false;
    for (int y = 0; y < channel.height() && !red; ++y) {
        for (int x = 0; x < channel.width() && !red; ++x) {
            const QColor colour = picture.pixelColor(origin + QPoint(x, y));
            // A pixel counts as red above 180 red with green and blue below 90, which admits
            // anti-aliased text.
            red = colour.red() > 180 && colour.green() < 90 && colour.blue() < 90;
        }
    }
    QVERIFY(red);
}

KV_TEST_MAIN(TestKvTraceHeaderDefineDlg)
#include "TestKvTraceHeaderDefineDlg.moc"
