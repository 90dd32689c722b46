/*
 * Drives StationPlotDialog through its child widgets, found by object name, against a test
 * database and a new project for each test. initTestCase starts the base library and the database
 * once. init opens a fresh project before each test, and cleanup deletes every open MapWindow and
 * then the project, so counts of map windows and stored settings start clean. Geometry files come
 * from writeGeometry. stored() reads the saved file name straight from the project_settings table,
 * so tests can see when the dialog has saved it.
 */
#include "KvBaseUtil.h"
#include "KvFileDialogRecorder.h"
#include "KvLittleEndian.h"
#include "KvMessageBoxRecorder.h"
#include "KvQuillonTestSupport.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "MapWindow.h"
#include "StationPlotDialog.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace {

// Project setting the dialog reads its starting file name from and, as twoOksOpenTwoMaps and
// chooser show, writes only on OK; tests preset it through KvBaseUtil::setProjectValue.
const char *const GeoKey = "SiteView_StationPlotDialog_geoName";

// Keeps only the top-level widgets that qobject_cast accepts as MapWindow, so the dialog itself
// and any other top-level widget are left out.
QList<MapWindow *> mapWindows()
{
    QList<MapWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<MapWindow *>(widget))
            windows << window;
    }
    return windows;
}

// The dialog marks an unusable name by its text colour; only an exact match with Qt::red counts as
// marked here.
bool isRed(const QLineEdit *edit)
{
    return edit->palette().color(QPalette::Text) == QColor(Qt::red);
}

} // namespace

class TestStationPlotDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void nothingStored();
    void typedCharacterByCharacter();
    void emptyFileKeepsOkOff();
    void twoOksOpenTwoMaps();
    void chooser();

private:
    QString writeGeometry(const QString &name) const;
    QVariant stored() const;

    // Shared by all tests: created in initTestCase and released in cleanupTestCase.
    std::unique_ptr<KvTestDatabase> m_database;
    // Recreated by init for each test, so each test has its own files and settings.
    std::unique_ptr<KvTestProject> m_project;
};

void TestStationPlotDialog::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
}

void TestStationPlotDialog::cleanupTestCase()
{
    m_database.reset();
}

void TestStationPlotDialog::init()
{
    m_project = std::make_unique<KvTestProject>(*m_database, QStringLiteral("Plot"));
    QVERIFY(m_project->isOpen());
}

void TestStationPlotDialog::cleanup()
{
    // Map windows are top-level with no parent, so nothing else deletes them; without this they
    // would count in the next test's mapWindows().
    for (MapWindow *window : mapWindows())
        delete window;
    m_project.reset();
}

QString TestStationPlotDialog::writeGeometry(const QString &name) const
{
    // 72 zero bytes: two 4-byte little-endian words, both set to 1, then a 36-byte and a 28-byte
    // record, each given a pair of floats at the offsets below.
    QByteArray bytes(8 + 36 + 28, '\0');
    KvLittleEndian::put(bytes, 0, 4, 1);
    KvLittleEndian::put(bytes, 4, 4, 1);
    KvLittleEndian::putFloat(bytes, 8 + 12, 1000.0f);
    KvLittleEndian::putFloat(bytes, 8 + 16, 2000.0f);
    KvLittleEndian::putFloat(bytes, 8 + 36 + 8, 1100.0f);
    KvLittleEndian::putFloat(bytes, 8 + 36 + 12, 2100.0f);
    // Returns an empty string unless the whole buffer was written, so a failed write shows up as
    // an empty path.
    const QString path = m_project->filePath(name);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path
                                                                                : QString();
}

QVariant TestStationPlotDialog::stored() const
{
    return m_database->value(QStringLiteral("select value from project_settings where user_id = 1"
                                            " and project_id = ? and name = ?"),
                             {m_project->id(), QLatin1String(GeoKey)});
}

void TestStationPlotDialog::nothingStored()
{
    // The fresh project has nothing stored under GeoKey, so the name starts empty, red, and with
    // OK disabled.
    StationPlotDialog dialog;
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("geoName"));
    QCOMPARE(edit->text(), QString());
    QVERIFY(isRed(edit));
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->isEnabled());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Station Plot"));
    QCOMPARE(dialog.size(), QSize(516, 112));
}

void TestStationPlotDialog::typedCharacterByCharacter()
{
    const QString path = writeGeometry(QStringLiteral("a.geo"));
    QVERIFY(!path.isEmpty());
    StationPlotDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("geoName"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("okButton"));
    edit->setFocus();
    // Every prefix is tested: the folder and "a" are not files, "a.geo" is.
    const QString folderPart = path.left(path.size() - 5);
    edit->setText(folderPart);
    QVERIFY(!ok->isEnabled());
    QStringList states;
    for (const QChar c : QStringLiteral("a.geo")) {
        QTest::keyClicks(edit, QString(c));
        states << (ok->isEnabled() ? "1" : "0") + QString(isRed(edit) ? "r" : "b");
    }
    // Only the full "a.geo" names an existing, non-empty file, which gives OK on and black text,
    // "1b"; each shorter prefix gives "0r".
    QCOMPARE(states, (QStringList{"0r", "0r", "0r", "0r", "1b"}));
    QCOMPARE(dialog.params().geoName, path);
    // Removing one character makes the name invalid again.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QVERIFY(!ok->isEnabled());
    dialog.grab().save(KvQuillonTestSupport::artifact(QStringLiteral("StationPlotDialog.png")));
}

void TestStationPlotDialog::emptyFileKeepsOkOff()
{
    // The file exists but has no bytes: the stored name is shown unchanged, yet it is marked red
    // and OK stays off.
    const QString path = m_project->filePath(QStringLiteral("empty.geo"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(KvBaseUtil::setProjectValue(GeoKey, path));
    StationPlotDialog dialog;
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("geoName"));
    QCOMPARE(edit->text(), path);
    QVERIFY(isRed(edit));
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->isEnabled());
}

void TestStationPlotDialog::twoOksOpenTwoMaps()
{
    const QString path = writeGeometry(QStringLiteral("b.geo"));
    QVERIFY(KvBaseUtil::setProjectValue(GeoKey, path));
    KvMessageBoxRecorder boxes;
    auto *dialog = new StationPlotDialog;
    // WA_DeleteOnClose together with the QPointer lets the test see that the dialog is destroyed
    // after Cancel.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<StationPlotDialog> guard(dialog);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("okButton"));
    QVERIFY(ok->isEnabled());
    // OK does not close the dialog; each click opens one more map window.
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    const QList<MapWindow *> windows = mapWindows();
    QCOMPARE(windows.size(), 2);
    // Each map is a parentless top-level window that deletes itself on close and holds one source.
    for (MapWindow *window : windows) {
        QVERIFY(window->isVisible());
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(window->parent(), nullptr);
        QCOMPARE(window->sourceCount(), 1);
    }
    QVERIFY(boxes.requests().isEmpty());
    // After OK the name is saved under GeoKey for this project.
    QCOMPARE(stored().toString(), path);
    // Cancel closes the dialog, which goes; the maps stay.
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")),
                      Qt::LeftButton);
    // Deletion on close is deferred, so QTRY_VERIFY keeps the event loop running until the pointer
    // clears.
    QTRY_VERIFY(guard.isNull());
    QCOMPARE(mapWindows().size(), 2);
    QPointer<MapWindow> first(windows.first());
    first->close();
    QTRY_VERIFY(first.isNull());
    QCOMPARE(mapWindows().size(), 1);
}

void TestStationPlotDialog::chooser()
{
    const QString kept = writeGeometry(QStringLiteral("kept.geo"));
    const QString chosen = writeGeometry(QStringLiteral("chosen.ydf"));
    QVERIFY(KvBaseUtil::setProjectValue(GeoKey, kept));
    StationPlotDialog dialog;
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("geoName"));
    auto *open = dialog.findChild<QPushButton *>(QStringLiteral("openButton"));
    KvFileDialogRecorder recorder;
    // An empty answer acts as a cancelled chooser, so the stored name must survive in both the
    // edit and params().
    recorder.setAnswer({});
    QTest::mouseClick(open, Qt::LeftButton);
    // The recorder records the request instead of showing a dialog: an open-file chooser, starting
    // in the project's data folder and accepting both extensions.
    QCOMPARE(recorder.last().kind, KvFileDialog::OpenFile);
    QCOMPARE(recorder.last().caption, QStringLiteral("Open"));
    QCOMPARE(recorder.last().directory, m_project->dataPath());
    QCOMPARE(recorder.last().filter, QStringLiteral("Geo./YDF files (*.geo *.ydf)"));
    QCOMPARE(edit->text(), kept);
    QCOMPARE(dialog.params().geoName, kept);
    // A chosen .ydf file replaces the name and, because it has bytes, enables OK.
    recorder.setAnswer({chosen});
    QTest::mouseClick(open, Qt::LeftButton);
    QCOMPARE(edit->text(), chosen);
    QCOMPARE(dialog.params().geoName, chosen);
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("okButton"))->isEnabled());
    // Nothing is stored before OK.
    QCOMPARE(stored().toString(), kept);
}

KV_TEST_MAIN(TestStationPlotDialog)
#include "TestStationPlotDialog.moc"
