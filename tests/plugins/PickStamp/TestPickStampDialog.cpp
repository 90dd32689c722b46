/*
 * Exercises the main stamping dialog headless against a project whose settings are written and
 * read through KvDialogProject. Each cases row stores fields, opens the dialog and runs steps. The
 * steps are: click, add or addCancel through the modal add dialog, select rows, ok or cancel, and
 * enabled or check assertions. Afterwards the row compares the card texts, red cards, row headers,
 * OK and Clear states, total count and stored fields. OK and Cancel close the dialog and a fresh
 * one is opened, so later checks see what was stored and reloaded. form() checks fixed widget
 * properties, and pictures() saves screenshots as test artifacts.
 */
#include "KvAbstractJob.h"
#include "KvDialogProject.h"
#include "KvDialogTable.h"
#include "KvFileDialogRecorder.h"
#include "KvQuillonTestSupport.h"
#include "KvTaskManager.h"
#include "PickStampDialog.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The dialog headless, driven by steps, its add dialog answered from inside its event
// loop; what it stores is read back with plain SQL.

using namespace KvDialogTable;

namespace {

// Collects the vertical header label of every model row; cases() expects " 1 ", " 2 " and so on.
QStringList rowHeaders(const QTableView *view)
{
    QStringList list;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        list << view->model()->headerData(row, Qt::Vertical).toString();
    return list;
}

} // namespace

class TestPickStampDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cases_data();
    void cases();
    void form();
    void pictures();

private:
    // Replaces each "<p>" with the project's data path, so rows can name project files without
    // knowing where the project lives.
    QString expand(QString text) const { return text.replace("<p>", m_cases->dataPath()); }

    // Created once in initTestCase(); each test function reopens it in init() and closes it in
    // cleanup().
    std::unique_ptr<KvDialogProject> m_cases;
};

void TestPickStampDialog::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_cases = std::make_unique<KvDialogProject>(QStringLiteral("PickStamp_PickStampDialog_"));
    QVERIFY(m_cases->isReady());
}

void TestPickStampDialog::init()
{
    // Each test starts from the project "Stamp" holding a.fb, b.fb, x.sgy and y.sgy. empty.sgy is
    // listed apart from these four, and it is the SEG-Y name that the red-card rows use.
    QVERIFY(m_cases->open(QStringLiteral("Stamp"), {"a.fb", "b.fb", "x.sgy", "y.sgy"},
                          {"empty.sgy"}));
}

void TestPickStampDialog::cleanup()
{
    // Jobs that OK started are the task manager's: let them end before the project goes.
    for (KvAbstractJob *job : KvTaskManager::instance().taskList())
        job->terminate();
    m_cases->close();
}

void TestPickStampDialog::cases_data()
{
    //! field=value stored before the dialog opens.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("cards");
    QTest::addColumn<QStringList>("red");
    QTest::addColumn<bool>("ok");
    //! field=value after the steps; "field=" for no stored row.
    QTest::addColumn<QStringList>("values");

    // Card text is the first-break path, two blanks, an arrow, two blanks and the SEG-Y path.
    const QString ax = "<p>/a.fb  ->  <p>/x.sgy";
    const QString ay = "<p>/a.fb  ->  <p>/y.sgy";
    const QString bx = "<p>/b.fb  ->  <p>/x.sgy";
    QTest::newRow("fresh project")
        << QStringList()
        << QStringList{"check:startingByte=237", "check:nullFBValue=-9999",
                       "check:clearBytesCheckBox=1", "check:setFBZeroCheckBox=0",
                       "enabled:deleteButton=0"}
        << QStringList() << QStringList() << false
        << QStringList{"startByte=", "fbNames=", "segyNames="};
    // Pairing b.fb with empty.sgy makes a red card and disables OK. Selecting and deleting row 1
    // leaves only the good card, and OK is enabled again.
    QTest::newRow("a red card blocks OK, deleting it frees OK")
        << QStringList()
        << QStringList{"add:<p>/a.fb|<p>/x.sgy", "add:<p>/b.fb|<p>/empty.sgy",
                       "enabled:okButton=0", "select:1", "enabled:deleteButton=1",
                       "click:deleteButton", "enabled:deleteButton=0"}
        << QStringList{ax} << QStringList() << true << QStringList();
    // Deleting the middle card removes only its pair, so the stored lists keep a.fb with x.sgy and
    // b.fb with x.sgy, joined by "+".
    QTest::newRow("deleting one of two cards that share a file")
        << QStringList()
        << QStringList{"add:<p>/a.fb|<p>/x.sgy", "add:<p>/a.fb|<p>/y.sgy",
                       "add:<p>/b.fb|<p>/x.sgy", "select:1", "click:deleteButton", "ok"}
        << QStringList{ax, bx} << QStringList() << true
        << QStringList{"fbNames=<p>/a.fb+<p>/b.fb", "segyNames=<p>/x.sgy+<p>/x.sgy"};
    // Duplicate cards are both kept, can be selected together and are removed together, leaving an
    // empty table and OK disabled.
    QTest::newRow("the same card twice, both deleted")
        << QStringList()
        << QStringList{"add:<p>/a.fb|<p>/x.sgy", "add:<p>/a.fb|<p>/x.sgy", "select:0|1",
                       "click:deleteButton"}
        << QStringList() << QStringList() << false << QStringList();
    QTest::newRow("a stored start byte of 230")
        << QStringList{"startByte=230", "nullFBValue=-5", "clearHeader=false",
                       "setFBZero=true"}
        << QStringList{"check:startingByte=230", "check:nullFBValue=-5",
                       "check:clearBytesCheckBox=0", "check:setFBZeroCheckBox=1",
                       "add:<p>/a.fb|<p>/x.sgy", "ok"}
        << QStringList{ax} << QStringList() << true
        << QStringList{"startByte=230", "nullFBValue=-5", "clearHeader=0", "setFBZero=1"};
    // 250 is above the spin box maximum of 237 checked in form(), so the box shows 237 and OK
    // stores 237.
    QTest::newRow("a stored start byte beyond the header is shown and kept in range")
        << QStringList{"startByte=250"}
        << QStringList{"check:startingByte=237", "add:<p>/a.fb|<p>/x.sgy", "ok"}
        << QStringList{ax} << QStringList() << true << QStringList{"startByte=237"};
    QTest::newRow("a cancelled add dialog adds nothing")
        << QStringList() << QStringList{"add:<p>/a.fb|<p>/x.sgy", "select:0", "addCancel",
                                        "enabled:deleteButton=0"}
        << QStringList{ax} << QStringList() << true << QStringList();
    // Stored lists are joined by "+", so a "+" inside a path splits it. "a+b.fb" becomes "<p>/a"
    // and "b.fb", giving three first-break entries against two SEG-Y names. The last card has an
    // empty SEG-Y side, every card is red, and OK is disabled.
    QTest::newRow("\"+\" in a first-break path")
        << QStringList{"fbNames=<p>/a+b.fb|<p>/a.fb", "segyNames=<p>/x.sgy|<p>/y.sgy"}
        << QStringList()
        << QStringList{"<p>/a  ->  <p>/x.sgy", "b.fb  ->  <p>/y.sgy", "<p>/a.fb  ->  "}
        << QStringList{"<p>/a  ->  <p>/x.sgy", "b.fb  ->  <p>/y.sgy", "<p>/a.fb  ->  "}
        << false << QStringList();
    // Both lists split at "+", giving three cards; deleting row 0 leaves the two split halves,
    // which are still red.
    QTest::newRow("\"+\" in both lists")
        << QStringList{"fbNames=<p>/a.fb|<p>/c+d.fb", "segyNames=<p>/x.sgy|<p>/e+f.sgy"}
        << QStringList{"select:0", "click:deleteButton"}
        << QStringList{"<p>/c  ->  <p>/e", "d.fb  ->  f.sgy"}
        << QStringList{"<p>/c  ->  <p>/e", "d.fb  ->  f.sgy"} << false << QStringList();
    // The expected values are what the ok step stored. Clear empties the reopened table, and
    // Cancel closes without storing that empty state.
    QTest::newRow("Clear, then Cancel stores nothing")
        << QStringList() << QStringList{"add:<p>/a.fb|<p>/x.sgy", "ok", "click:clearButton",
                                        "enabled:clearButton=0", "cancel"}
        << QStringList{ax} << QStringList() << true
        << QStringList{"fbNames=<p>/a.fb", "segyNames=<p>/x.sgy", "startByte=237",
                       "nullFBValue=-9999", "clearHeader=1", "setFBZero=0"};
}

void TestPickStampDialog::cases()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, cards);
    QFETCH(QStringList, red);
    QFETCH(bool, ok);
    QFETCH(QStringList, values);

    for (const QString &value : qAsConst(before)) {
        QString text = expand(value.section('=', 1));
        // Before-values separate names with "|", which is turned into the "+" the stored lists
        // use.
        text.replace('|', '+');
        m_cases->store(value.section('=', 0, 0), text);
    }
    KvFileDialogRecorder chooser;
    // Held in a unique_ptr so the ok and cancel steps can replace the dialog with a freshly loaded
    // one.
    auto dialog = std::make_unique<PickStampDialog>();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const auto child = [&dialog](const QString &name) {
        return dialog->findChild<QWidget *>(name);
    };
    auto *table = static_cast<QTableView *>(child("fileTableView"));
    for (const QString &step : qAsConst(steps)) {
        const QString verb = step.section(':', 0, 0);
        const QString argument = expand(step.section(':', 1));
        if (verb == "click") {
            QTest::mouseClick(static_cast<QPushButton *>(child(argument)), Qt::LeftButton);
        } else if (verb == "add" || verb == "addCancel") {
            const QStringList names = argument.split('|');
            const bool accept = verb == "add";
            // onModal runs the first action, which opens the add dialog, then runs the second
            // action against the modal widget. addCancel returns without touching it and leaves
            // the dialog to be dismissed.
            QVERIFY(KvQuillonTestSupport::onModal(
                [&] { QTest::mouseClick(static_cast<QPushButton *>(child("addButton")),
                                        Qt::LeftButton); },
                [&](QWidget *add) {
                    if (!accept)
                        return;
                    // Answers are consumed in order by the two browse clicks that follow,
                    // first-break name first.
                    chooser.queueAnswers({{names.value(0)}, {names.value(1)}});
                    for (const char *browse : {"openFBName", "openSEGYName", "okButton"})
                        QTest::mouseClick(add->findChild<QPushButton *>(browse), Qt::LeftButton);
                }));
            table = static_cast<QTableView *>(child("fileTableView"));
        } else if (verb == "select") {
            // Clearing first means "select:1" leaves only row 1 selected, whatever an earlier step
            // selected.
            table->clearSelection();
            selectRows(table, argument.split('|'));
        } else if (verb == "ok" || verb == "cancel") {
            auto *button = static_cast<QPushButton *>(child(verb + "Button"));
            // A disabled button would ignore the click and leave the dialog open; the failure
            // message names the step.
            QVERIFY2(button->isEnabled(), qPrintable(step));
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
            // The new dialog loads the stored settings, so the final checks describe what was
            // saved.
            dialog = std::make_unique<PickStampDialog>();
            dialog->show();
            table = static_cast<QTableView *>(child("fileTableView"));
        } else if (verb == "enabled") {
            QCOMPARE(int(child(argument.section('=', 0, 0))->isEnabled()),
                     argument.section('=', 1).toInt());
        } else if (verb == "check") {
            const QString name = argument.section('=', 0, 0);
            QWidget *widget = child(name);
            // A checkbox is compared as 0 or 1; any other named widget is read as a spin box.
            const QString have =
                qobject_cast<QCheckBox *>(widget)
                    ? QString::number(int(static_cast<QCheckBox *>(widget)->isChecked()))
                    : QString::number(static_cast<QSpinBox *>(widget)->value());
            QCOMPARE(have, argument.section('=', 1));
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }
    for (QString &card : cards)
        card = expand(card);
    for (QString &card : red)
        card = expand(card);
    QCOMPARE(rowTexts(table), cards);
    QCOMPARE(redTexts(table), red);
    QStringList headers;
    // Rows are labelled " 1 ", " 2 ", and so on, with a blank on each side.
    for (int i = 1; i <= cards.size(); ++i)
        headers << QStringLiteral(" %1 ").arg(i);
    QCOMPARE(rowHeaders(table), headers);
    QCOMPARE(child("okButton")->isEnabled(), ok);
    QCOMPARE(static_cast<QLineEdit *>(child("totalValue"))->text(),
             QString::number(cards.size()));
    QCOMPARE(child("clearButton")->isEnabled(), !cards.isEmpty());
    // The dialog's two lists stay the same length even where the stored lists split into unequal
    // counts, as in the "+" rows.
    QCOMPARE(dialog->settings().fbNames.size(), dialog->settings().segyNames.size());
    for (const QString &value : qAsConst(values)) {
        const QString field = value.section('=', 0, 0);
        const QString want = expand(value.section('=', 1));
        const QVariant have = m_cases->stored(field);
        // An empty wanted value means the field must have no stored row at all.
        if (want.isEmpty())
            QVERIFY2(!have.isValid(), qPrintable(field));
        else
            QCOMPARE(have.toString(), want);
    }
}

void TestPickStampDialog::form()
{
    PickStampDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Pick Writer to SEGY Header"));
    QCOMPARE(dialog.size(), QSize(578, 468));
    auto *start = dialog.findChild<QSpinBox *>("startingByte");
    // The range 201 to 237 keeps the four stamped bytes inside the 240-byte trace header, since
    // 237 + 3 = 240.
    QCOMPARE(start->minimum(), 201);
    QCOMPARE(start->maximum(), 237);
    auto *value = dialog.findChild<QSpinBox *>("nullFBValue");
    QCOMPARE(value->minimum(), -9999);
    QCOMPARE(value->maximum(), 0);
    auto *table = dialog.findChild<QTableView *>("fileTableView");
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Job cards"));
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 40);
    QCOMPARE(table->textElideMode(), Qt::ElideRight);
    QCOMPARE(dialog.findChild<QPushButton *>("addButton")->text(), QStringLiteral("Add"));
}

void TestPickStampDialog::pictures()
{
    // Two cards, the second paired with empty.sgy, so the screenshot shows one red card and OK
    // disabled.
    m_cases->store("fbNames", expand("<p>/a.fb+<p>/b.fb"));
    m_cases->store("segyNames", expand("<p>/x.sgy+<p>/empty.sgy"));
    PickStampDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *table = dialog.findChild<QTableView *>("fileTableView");
    QCOMPARE(redTexts(table), QStringList{expand("<p>/b.fb  ->  <p>/empty.sgy")});
    QVERIFY(!dialog.findChild<QPushButton *>("okButton")->isEnabled());
    // artifact() gives the path the picture is saved under.
    const QString main = KvQuillonTestSupport::artifact("pickstamp-dialog-two-cards.png");
    QVERIFY(dialog.grab().save(main));

    KvFileDialogRecorder chooser;
    QVERIFY(KvQuillonTestSupport::onModal(
        [&] { QTest::mouseClick(dialog.findChild<QPushButton *>("addButton"), Qt::LeftButton); },
        [&](QWidget *add) {
            chooser.queueAnswers({{expand("<p>/a.fb")}, {expand("<p>/y.sgy")}});
            QTest::mouseClick(add->findChild<QPushButton *>("openFBName"), Qt::LeftButton);
            QTest::mouseClick(add->findChild<QPushButton *>("openSEGYName"), Qt::LeftButton);
            // Both names are chosen, so the add dialog is pictured with OK enabled; OK itself is
            // not clicked.
            QVERIFY(add->findChild<QPushButton *>("okButton")->isEnabled());
            QVERIFY(add->grab().save(KvQuillonTestSupport::artifact("pickstamp-add-dialog.png")));
        }));
}

KV_TEST_MAIN(TestPickStampDialog)
#include "TestPickStampDialog.moc"
