/*
 * Tests the SEGY header browsing dialog. initTestCase writes a 1000-trace file under three names
 * into a temporary folder shared by all tests. Each test gets a fresh database session and a
 * recorder for message boxes. Setting the file line edit makes the dialog load the file: it uses
 * or extracts a ".hed" header file beside it, then fills the table, the trace slider and the fact
 * labels. Closing the dialog stores the start, count and column choice as project settings, which
 * the next dialog reads back.
 */
#include "KvSegyHeaderDlg.h"

#include "KvMessageBoxRecorder.h"
#include "KvProgressWatcher.h"
#include "KvQuillonTestSupport.h"
#include "KvSegyFile.h"
#include "KvTableBlockForm.h"
#include "KvTestDatabase.h"
#include "KvTraceSlider.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// Trace count of "thousand.sgy" and its copies, whose FFIDs 1 + i / 10 give 100 shots of 10
// traces.
const int Traces = 1000;

// A header file as the extraction writes it, by hand: the trace and shot counts, each
// trace's 240 bytes (FFID at 9), then the shots' FFIDs and trace counts, little-endian.
QByteArray headerFile(const QList<QPair<int, int>> &shots)
{
    // Writes the 4 bytes least significant first; the cast to quint32 keeps the shifts defined for
    // negative values.
    auto little = [](qint32 value) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char((quint32(value) >> (8 * i)) & 0xff);
        return bytes;
    };
    // Counts every trace record written, so the first field is the sum of the shots' trace counts.
    int traces = 0;
    QByteArray records;
    for (const auto &shot : shots) {
        for (int k = 0; k < shot.second; ++k, ++traces) {
            QByteArray header(240, '\0');
            // Unlike the counts, the FFID in each trace header is written big-endian, into bytes 8
            // to 11 counted from zero.
            for (int i = 0; i < 4; ++i)
                header[8 + i] = char((quint32(shot.first) >> (8 * (3 - i))) & 0xff);
            records += header;
        }
    }
    // Layout: trace count, shot count, the 240-byte records, then every FFID, then every trace
    // count. With no shots this is just the 8 bytes of two zeros.
    QByteArray bytes = little(traces) + little(shots.size()) + records;
    for (const auto &shot : shots)
        bytes += little(shot.first);
    for (const auto &shot : shots)
        bytes += little(shot.second);
    return bytes;
}

} // namespace

class TestKvSegyHeaderDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storedValues_data();
    void storedValues();
    void closingStoresTheChoice();
    void withoutHeaderFileNothingIsRemembered();
    void extractsUnderAProgressDialog();
    void block_data();
    void block();
    void ffidJump_data();
    void ffidJump();
    void suffixes_data();
    void suffixes();
    void facts_data();
    void facts();
    void customWords();
    void damagedHeaderFile();
    void headerFileWithoutShots();
    void selectAndDeselectAll();
    void screenshot();

private:
    // Adds the file name line edit and the trace slider, both found by object name, to the
    // controls KvTableBlockForm finds.
    struct Form : KvTableBlockForm
    {
        explicit Form(KvSegyHeaderDlg &dialog);
        QLineEdit *file;
        KvTraceSlider *slider;
    };
    static Form form(KvSegyHeaderDlg &dialog) { return Form(dialog); }
    // Text of the label with the given object name.
    static QString text(KvSegyHeaderDlg &dialog, const QString &label);
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void store(const QString &key, const QVariant &value) const;
    QVariant stored(const QString &key) const;

    QTemporaryDir m_dir;
    std::unique_ptr<KvTestDatabase> m_db;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
    int m_project = -1;
};

TestKvSegyHeaderDlg::Form::Form(KvSegyHeaderDlg &dialog)
    : KvTableBlockForm(dialog)
    , file(dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
    , slider(dialog.findChild<KvTraceSlider *>(QStringLiteral("traceSlider")))
{
}

QString TestKvSegyHeaderDlg::text(KvSegyHeaderDlg &dialog, const QString &label)
{
    return dialog.findChild<QLabel *>(label)->text();
}

// Inserts the setting for user 1 and the current project into the fresh database, ahead of any
// dialog reading it.
void TestKvSegyHeaderDlg::store(const QString &key, const QVariant &value) const
{
    QVERIFY(m_db->exec(QStringLiteral("insert into project_settings(user_id, project_id, name, "
                                      "value) values (1, ?, ?, ?)"),
                       {m_project, key, value}));
}

QVariant TestKvSegyHeaderDlg::stored(const QString &key) const
{
    return m_db->projectValue(m_project, key);
}

// The temporary folder and these files live for the whole test case; each test adds its own files
// beside them.
void TestKvSegyHeaderDlg::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    QVERIFY(m_dir.isValid());
    // FFID 1 + i / 10; custom words at 181 (4 bytes) and 239 (2 bytes).
    KvSegyFile segy = KvSegyFile::regular(1, Traces, 4);
    for (int i = 0; i < Traces; ++i)
        segy.traces[i].set(181, 4, -70000 - i).set(239, 2, 300 + i);
    // The same content under three names; suffixes checks which names the dialog accepts.
    QVERIFY(segy.write(path(QStringLiteral("thousand.sgy"))));
    QVERIFY(segy.write(path(QStringLiteral("upper.SEGY"))));
    QVERIFY(segy.write(path(QStringLiteral("plain.txt"))));
}

void TestKvSegyHeaderDlg::init()
{
    m_db = std::make_unique<KvTestDatabase>();
    m_project = m_db->openSession(QStringLiteral("headers"));
    QVERIFY(m_project != -1);
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
}

void TestKvSegyHeaderDlg::cleanup()
{
    m_boxes.reset();
    KvTestDatabase::endSession();
    m_db.reset();
}

// A stored column list is a bit mask: 6 sets bits 1 and 2, so only columns 1 and 2 show. With
// nothing stored the dialog starts at 1 with a count of 10000 and shows columns 0, 1, 2, 15 and
// 16.
void TestKvSegyHeaderDlg::storedValues_data()
{
    QTest::addColumn<bool>("stores");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("columns");
    QTest::newRow("none stored") << false << 1 << 10000 << QList<int>{0, 1, 2, 15, 16};
    QTest::newRow("5, 300 and 6") << true << 5 << 300 << QList<int>{1, 2};
}

void TestKvSegyHeaderDlg::storedValues()
{
    QFETCH(bool, stores);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(QList<int>, columns);
    if (stores) {
        store(QStringLiteral("SegyHeaderDlg_displayStart"), 5);
        store(QStringLiteral("SegyHeaderDlg_displayCount"), 300);
        store(QStringLiteral("SegyHeaderDlg_displayList"), 6);
    }
    // No file is chosen yet, so the table is empty and the slider's maximum is 0.
    KvSegyHeaderDlg dialog;
    const Form f = form(dialog);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Browse SEGY Header"));
    QCOMPARE(dialog.size(), QSize(941, 314));
    QCOMPARE(f.start->value(), start);
    QCOMPARE(f.count->value(), count);
    QCOMPARE(shownColumns(f), columns);
    // Seventeen column entries and three more, the last two selecting and deselecting all.
    QCOMPARE(f.items.size(), 17 + 3);
    QCOMPARE(f.items.at(18)->text(), QStringLiteral("Select All"));
    QCOMPARE(f.items.at(19)->text(), QStringLiteral("Deselect All"));
    QCOMPARE(f.table->model()->rowCount(), 0);
    QCOMPARE(f.slider->maximum(), 0);
}

// The dialog is destroyed at the end of the scope, which is when the choice is stored.
void TestKvSegyHeaderDlg::closingStoresTheChoice()
{
    {
        KvSegyHeaderDlg dialog;
        const Form f = form(dialog);
        f.file->setText(path(QStringLiteral("thousand.sgy")));
        f.count->setValue(50);
        // From 990 to the last of 1000 traces only 11 rows remain, so 11 is stored as the count
        // rather than the 50 asked for.
        f.start->setValue(990);
        f.items.at(19)->trigger(); // Deselect All
        f.items.at(3)->trigger();
        f.items.at(16)->trigger();
        QCOMPARE(shownColumns(f), (QList<int>{3, 16}));
    }
    // Columns 3 and 16 give the mask 8 + 65536.
    QCOMPARE(stored(QStringLiteral("SegyHeaderDlg_displayList")).toUInt(), (1u << 3) | (1u << 16));
    QCOMPARE(stored(QStringLiteral("SegyHeaderDlg_displayStart")).toInt(), 990);
    QCOMPARE(stored(QStringLiteral("SegyHeaderDlg_displayCount")).toInt(), 11);
}

// With no file chosen, closing must leave the three stored settings untouched.
void TestKvSegyHeaderDlg::withoutHeaderFileNothingIsRemembered()
{
    store(QStringLiteral("SegyHeaderDlg_displayStart"), 5);
    store(QStringLiteral("SegyHeaderDlg_displayCount"), 300);
    store(QStringLiteral("SegyHeaderDlg_displayList"), 6);
    {
        KvSegyHeaderDlg dialog;
        const Form f = form(dialog);
        f.start->setValue(40);
        f.count->setValue(20);
    }
    QCOMPARE(stored(QStringLiteral("SegyHeaderDlg_displayStart")).toInt(), 5);
    QCOMPARE(stored(QStringLiteral("SegyHeaderDlg_displayCount")).toInt(), 300);
    QCOMPARE(stored(QStringLiteral("SegyHeaderDlg_displayList")).toUInt(), 6u);
}

// The watcher records each progress dialog shown. Choosing a file without a header file extracts
// it to "fresh.hed" under one progress dialog; its 30 traces form 3 shots of 10.
void TestKvSegyHeaderDlg::extractsUnderAProgressDialog()
{
    KvSegyFile::regular(1, 30, 4).write(path(QStringLiteral("fresh.sgy")));
    KvProgressWatcher watcher;
    KvSegyHeaderDlg dialog;
    const Form f = form(dialog);
    f.file->setText(path(QStringLiteral("fresh.sgy")));
    QCOMPARE(watcher.shown().size(), 1);
    QCOMPARE(watcher.shown().first().cancelText, QStringLiteral("Cancel"));
    QVERIFY(QFile::exists(path(QStringLiteral("fresh.hed"))));
    QCOMPARE(f.table->model()->rowCount(), 30);
    QCOMPARE(text(dialog, QStringLiteral("shots")), QStringLiteral("3"));
    QCOMPARE(text(dialog, QStringLiteral("tracesPerShot")), QStringLiteral("10"));
    QCOMPARE(f.slider->maximum(), 30);

    // Chosen again, the file keeps its header file: nothing is extracted.
    f.file->setText(QString());
    // An empty file name empties the table.
    QCOMPARE(f.table->model()->rowCount(), 0);
    f.file->setText(path(QStringLiteral("fresh.sgy")));
    QCOMPARE(watcher.shown().size(), 1);
    QCOMPARE(f.table->model()->rowCount(), 30);
}

// "rows" counts the traces from the start to the last trace, at most "count". 990 with 50 gives
// traces 990 to 1000, 11 rows. A start past the end is bounded to trace 1000, one row. A count of
// 0 shows no rows, and the -1 is never read.
void TestKvSegyHeaderDlg::block_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("firstTrace");
    QTest::newRow("990, 50 of 1000") << 990 << 50 << 11 << 990;
    QTest::newRow("start beyond the end") << 5000 << 50 << 1 << Traces;
    QTest::newRow("count 0") << 10 << 0 << 0 << -1;
}

void TestKvSegyHeaderDlg::block()
{
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(int, rows);
    QFETCH(int, firstTrace);
    KvSegyHeaderDlg dialog;
    const Form f = form(dialog);
    f.file->setText(path(QStringLiteral("thousand.sgy")));
    QCOMPARE(f.slider->maximum(), Traces);
    f.count->setValue(count);
    f.start->setValue(start);
    QAbstractItemModel *model = f.table->model();
    QCOMPARE(model->rowCount(), rows);
    // When rows exist, each block here reaches the last trace. Column 1 holds the FFID: trace 990
    // has 1 + 989 / 10 = 99.
    if (rows > 0) {
        QCOMPARE(model->index(0, 0).data().toInt(), firstTrace);
        QCOMPARE(model->index(rows - 1, 0).data().toInt(), Traces);
        QCOMPARE(model->index(0, 1).data().toInt(), 1 + (firstTrace - 1) / 10);
    }
    // The slider follows the start and pages by the count.
    QCOMPARE(f.slider->value(), f.start->value());
    QCOMPARE(f.slider->pageStep(), count);
}

// FFID 90 covers traces 1 to 3, 100 covers traces 4 to 7 and 110 covers traces 8 and 9. 105 is not
// in the file, so a tip names 100 and the dialog scrolls to trace 4.
void TestKvSegyHeaderDlg::ffidJump_data()
{
    QTest::addColumn<int>("entered");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<int>("firstTrace");
    QTest::newRow("between 100 and 110") << 105 << "Cannot found ffid: 105, scroll to 100." << 4;
    QTest::newRow("an FFID of the file") << 110 << QString() << 8;
    QTest::newRow("the smallest") << 90 << QString() << 1;
}

void TestKvSegyHeaderDlg::ffidJump()
{
    QFETCH(int, entered);
    QFETCH(QString, tip);
    QFETCH(int, firstTrace);
    // Shots 90 (3 traces), 100 (4) and 110 (2); the header file written by hand.
    const QList<QPair<int, int>> shots{{90, 3}, {100, 4}, {110, 2}};
    // Two samples per trace; only the FFIDs matter here.
    KvSegyFile segy;
    for (const auto &shot : shots) {
        for (int k = 0; k < shot.second; ++k)
            segy.traces << KvSegyTrace().ffid(shot.first).withSamples({0, 0});
    }
    QVERIFY(segy.write(path(QStringLiteral("shots.sgy"))));
    // The header file written beside the SEGY file is used as it is, as
    // extractsUnderAProgressDialog shows, so the FFID list comes from these bytes.
    QFile hed(path(QStringLiteral("shots.hed")));
    QVERIFY(hed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(hed.write(headerFile(shots)) > 0);
    hed.close();

    KvSegyHeaderDlg dialog;
    const Form f = form(dialog);
    f.file->setText(path(QStringLiteral("shots.sgy")));
    // Starting at trace 9 means every row's jump must move the start.
    f.start->setValue(9);
    QString title;
    QString label;
    // onModal emits the slider's request, then handles the input dialog that opens. The range runs
    // from the smallest to the largest FFID and starts at the smallest.
    QVERIFY(KvQuillonTestSupport::onModal([&] { emit f.slider->scrollToFFID(); },
                                          [&](QWidget *modal) {
                                              auto *input = qobject_cast<QInputDialog *>(modal);
                                              QVERIFY(input);
                                              title = input->windowTitle();
                                              label = input->labelText();
                                              QCOMPARE(input->intValue(), 90);
                                              QCOMPARE(input->intMinimum(), 90);
                                              QCOMPARE(input->intMaximum(), 110);
                                              input->setIntValue(entered);
                                              input->accept();
                                          }));
    QCOMPARE(title, QStringLiteral("Get FFID"));
    QCOMPARE(label, QStringLiteral("Input FFID ( 90 - 110 ):"));
    if (tip.isEmpty()) {
        QVERIFY(m_boxes->requests().isEmpty());
    } else {
        QCOMPARE(m_boxes->requests().size(), 1);
        QCOMPARE(m_boxes->last().title, QStringLiteral("Tip"));
        QCOMPARE(m_boxes->last().text, tip);
        QCOMPARE(m_boxes->last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    // The slider, the start box and the table's first row all land on the same trace.
    QCOMPARE(f.slider->value(), firstTrace);
    QCOMPARE(f.start->value(), firstTrace);
    QCOMPARE(f.table->model()->index(0, 0).data().toInt(), firstTrace);

    // Cancelled: nothing moves.
    QVERIFY(KvQuillonTestSupport::onModal([&] { emit f.slider->scrollToFFID(); },
                                          [](QWidget *modal) { modal->close(); }));
    // Closing the input dialog cancels it, and the start stays where the jump left it.
    QCOMPARE(f.start->value(), firstTrace);
}

// ".SEGY" in capitals loads; ".txt" does not, although the file is the same. A missing file shows
// nothing.
void TestKvSegyHeaderDlg::suffixes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::newRow("SEGY in capitals") << "upper.SEGY" << Traces;
    QTest::newRow("txt") << "plain.txt" << 0;
    QTest::newRow("missing") << "missing.sgy" << 0;
}

void TestKvSegyHeaderDlg::suffixes()
{
    QFETCH(QString, name);
    QFETCH(int, rows);
    KvSegyHeaderDlg dialog;
    const Form f = form(dialog);
    f.file->setText(path(name));
    QCOMPARE(f.table->model()->rowCount(), rows);
    // The trace count comes from the file whenever it exists, even when its suffix stops it from
    // loading; the shot labels stay 0 then.
    const bool exists = QFile::exists(path(name));
    QCOMPARE(text(dialog, QStringLiteral("traces")), QString::number(exists ? Traces : 0));
    QCOMPARE(text(dialog, QStringLiteral("shots")), QString::number(rows > 0 ? 100 : 0));
    QCOMPARE(text(dialog, QStringLiteral("tracesPerShot")), QString::number(rows > 0 ? 10 : 0));
    QCOMPARE(f.slider->maximum(), rows);
    QVERIFY(m_boxes->requests().isEmpty());
}

// 1001 samples 2000 µs apart span 1000 intervals, 2000 ms. With no samples the length reads 0 ms
// and the traces label shows 0.
void TestKvSegyHeaderDlg::facts_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("traces");
    QTest::addColumn<QString>("length");
    QTest::newRow("1,001 samples at 2,000 µs") << 1001 << 300 << "2000 ms";
    QTest::newRow("no samples") << 0 << 0 << "0 ms";
}

void TestKvSegyHeaderDlg::facts()
{
    QFETCH(int, samples);
    QFETCH(int, traces);
    QFETCH(QString, length);
    KvSegyFile segy;
    // Format 5 is labelled as 4-byte IEEE floating point.
    segy.format = 5;
    segy.interval = 2000;
    segy.samplesPerTrace = samples;
    for (int i = 0; i < 300; ++i)
        segy.traces << KvSegyTrace().ffid(1 + i / 30).withSamples(QVector<double>(samples, 1.0));
    const QString name = path(QStringLiteral("facts%1.sgy").arg(samples));
    QVERIFY(segy.write(name));
    // The size label shows whole kilobytes, the bytes divided by 1024 with the remainder dropped,
    // formatted with the locale.
    const qint64 bytes = QFileInfo(name).size();

    KvSegyHeaderDlg dialog;
    form(dialog).file->setText(name);
    QCOMPARE(text(dialog, QStringLiteral("traces")), QString::number(traces));
    QCOMPARE(text(dialog, QStringLiteral("sampleInterval")), QStringLiteral("2000 μs"));
    QCOMPARE(text(dialog, QStringLiteral("traceLength")), length);
    QCOMPARE(text(dialog, QStringLiteral("dataFormat")),
             QStringLiteral("4-byte IEEE floating-point"));
    QCOMPARE(text(dialog, QStringLiteral("fileSize")),
             QLocale().toString(int(bytes / 1024)) + QStringLiteral(" KB"));
}

// Columns 15 and 16 read 0 until a byte position and length are set for them. For a block of 3
// from trace 11, rows hold traces 11 to 13, that is i = 10 to 12.
void TestKvSegyHeaderDlg::customWords()
{
    KvSegyHeaderDlg dialog;
    const Form f = form(dialog);
    f.file->setText(path(QStringLiteral("thousand.sgy")));
    f.count->setValue(3);
    f.start->setValue(11);
    QAbstractItemModel *model = f.table->model();
    QCOMPARE(model->index(0, 15).data().toInt(), 0);
    QCOMPARE(model->index(0, 16).data().toInt(), 0);

    auto box = [&dialog](const char *name) {
        return dialog.findChild<QSpinBox *>(QLatin1String(name));
    };
    // Position 181 with length 4 feeds column 15, and position 239 with length 2 feeds column 16.
    box("spinBox_6")->setValue(181);
    box("spinBox_8")->setValue(4);
    box("spinBox_10")->setValue(239);
    box("spinBox_9")->setValue(2);
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(model->index(r, 15).data().toInt(), -70000 - (10 + r));
        QCOMPARE(model->index(r, 16).data().toInt(), 300 + 10 + r);
    }
    // Two bytes from position 240 would run past the 240-byte header, so column 16 reads 0 while
    // column 15 is unchanged.
    box("spinBox_10")->setValue(240);
    QCOMPARE(model->index(0, 16).data().toInt(), 0);
    QCOMPARE(model->index(0, 15).data().toInt(), -70010);
}

void TestKvSegyHeaderDlg::damagedHeaderFile()
{
    // The first byte changes the trace count from 1 to 5, so the header file announces 5 traces
    // but holds one record.
    QVERIFY(KvSegyFile::regular(1, 5, 4).write(path(QStringLiteral("damaged.sgy"))));
    QFile hed(path(QStringLiteral("damaged.hed")));
    QVERIFY(hed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 5 traces and 1 shot announced, one header present.
    QVERIFY(hed.write(headerFile({{1, 1}}).replace(0, 1, "\5")) > 0);
    hed.close();

    KvSegyHeaderDlg dialog;
    const Form f = form(dialog);
    // A good file is loaded first to prove that the damaged one empties the table rather than
    // leaving it empty.
    f.file->setText(path(QStringLiteral("thousand.sgy")));
    QVERIFY(f.table->model()->rowCount() > 0);
    f.file->setText(path(QStringLiteral("damaged.sgy")));
    QCOMPARE(m_boxes->requests().size(), 1);
    // The warning names the header file; the traces label still shows the 5 traces of the SEGY
    // file itself.
    QCOMPARE(m_boxes->last().title, QStringLiteral("Warning"));
    QVERIFY2(m_boxes->last().text.contains(path(QStringLiteral("damaged.hed"))),
             qPrintable(m_boxes->last().text));
    QCOMPARE(f.table->model()->rowCount(), 0);
    QCOMPARE(text(dialog, QStringLiteral("shots")), QStringLiteral("0"));
    QCOMPARE(f.slider->maximum(), 0);
    QCOMPARE(text(dialog, QStringLiteral("traces")), QStringLiteral("5"));
}

// A header file of zero traces and zero shots, 8 bytes, is accepted without any warning and shows
// zeros everywhere.
void TestKvSegyHeaderDlg::headerFileWithoutShots()
{
    QVERIFY(KvSegyFile::regular(1, 5, 4).write(path(QStringLiteral("noshots.sgy"))));
    QFile hed(path(QStringLiteral("noshots.hed")));
    QVERIFY(hed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(hed.write(headerFile({})) == 8);
    hed.close();

    KvSegyHeaderDlg dialog;
    const Form f = form(dialog);
    f.file->setText(path(QStringLiteral("noshots.sgy")));
    QVERIFY(m_boxes->requests().isEmpty());
    QCOMPARE(text(dialog, QStringLiteral("shots")), QStringLiteral("0"));
    QCOMPARE(text(dialog, QStringLiteral("tracesPerShot")), QStringLiteral("0"));
    QCOMPARE(f.table->model()->rowCount(), 0);
    QCOMPARE(f.slider->maximum(), 0);
}

// Selecting and deselecting all only shows or hides columns; the spy proves the model is never
// reset.
void TestKvSegyHeaderDlg::selectAndDeselectAll()
{
    KvSegyHeaderDlg dialog;
    const Form f = form(dialog);
    f.file->setText(path(QStringLiteral("thousand.sgy")));
    QSignalSpy resets(f.table->model(), &QAbstractItemModel::modelReset);
    f.items.at(19)->trigger();
    QCOMPARE(shownColumns(f), QList<int>());
    f.items.at(18)->trigger();
    QCOMPARE(shownColumns(f).size(), 17);
    QCOMPARE(resets.count(), 0);
}

// The picture shows a custom word at 181, a block of 40 traces from 121 and all columns.
void TestKvSegyHeaderDlg::screenshot()
{
    KvSegyHeaderDlg dialog;
    const Form f = form(dialog);
    f.file->setText(path(QStringLiteral("thousand.sgy")));
    dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_6"))->setValue(181);
    dialog.findChild<QSpinBox *>(QStringLiteral("spinBox_8"))->setValue(4);
    f.count->setValue(40);
    f.start->setValue(121);
    f.items.at(18)->trigger();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QString picture = KvQuillonTestSupport::artifact(QStringLiteral("KvSegyHeaderDlg.png"));
    QVERIFY(dialog.grab().save(picture));
}

KV_TEST_MAIN(TestKvSegyHeaderDlg)
#include "TestKvSegyHeaderDlg.moc"
