/*
 * Drives the dialog headless, one data row at a time, through a list of "verb:argument" steps,
 * with `<p>` replaced by the case project's data path. The file dialog is replaced by a recorder
 * that answers with preset paths. After the steps the test checks the chosen and remaining column
 * lists, the file list and its red entries, the OK, Clear and Delete buttons and the card count.
 * It then reads the stored settings back from the project. OK, Cancel and "reopen" replace the
 * dialog with a new one, so later checks see what a fresh dialog loads.
 */
#include "KvAbstractJob.h"
#include "KvDialogProject.h"
#include "KvDialogTable.h"
#include "KvFileDialogRecorder.h"
#include "KvQuillonTestSupport.h"
#include "KvTaskManager.h"
#include "PickWriterDialog.h"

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

// The dialog headless, driven by steps; what it stores is read back with plain SQL.

namespace {

// The fifteen short names the two column views share; fb_no is not among them. The left view's
// expected contents are taken in this order, so the left list must keep table order however
// columns move.
const QStringList AllNames{"ffid",     "channel", "fb_time", "offset",  "g_elev",
                           "s_elev",   "s_depth", "source_x", "source_y", "group_x",
                           "group_y",  "s_line",  "s_stat",  "g_line",  "g_stat"};

using KvDialogTable::redTexts;
using KvDialogTable::rowTexts;

// Selects every whole row whose first-column text matches one of the names; a name found nowhere
// selects nothing. The view is cleared first, so earlier selections do not carry over.
void selectNamed(QTableView *view, const QStringList &names)
{
    view->clearSelection();
    for (const QString &name : names) {
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            if (index.data().toString() == name)
                view->selectionModel()->select(index, QItemSelectionModel::Select
                                                          | QItemSelectionModel::Rows);
        }
    }
}

} // namespace

class TestPickWriterDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cases_data();
    void cases();
    void plugin();

private:
    // Takes the text by value, so the replacement works on a copy.
    QString expand(QString text) const { return text.replace("<p>", m_cases->dataPath()); }

    std::unique_ptr<KvDialogProject> m_cases;
};

void TestPickWriterDialog::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_cases = std::make_unique<KvDialogProject>(QStringLiteral("PickWriter_PickWriterDialog_"));
    QVERIFY(m_cases->isReady());
}

void TestPickWriterDialog::init()
{
    // Each row starts from a freshly opened project. The rows with red and deleted files rely on
    // empty.fb, given in the second list.
    QVERIFY(m_cases->open(QStringLiteral("Writer"), {"a.fb", "b.cal", "c.fit"}, {"empty.fb"}));
}

void TestPickWriterDialog::cleanup()
{
    // Closing after every row keeps stored settings from leaking into the next one; "first run"
    // expects nothing stored.
    m_cases->close();
}

void TestPickWriterDialog::cases_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("red");
    QTest::addColumn<bool>("ok");
    //! field=value after the steps; "field=" for no stored row.
    QTest::addColumn<QStringList>("values");

    const QStringList defaults{"ffid", "channel", "fb_time"};
    // Without files OK stays disabled, and nothing is stored for the keys or names.
    QTest::newRow("first run") << QStringList() << defaults << QStringList() << QStringList()
                               << false << QStringList{"selKeys=", "fbNames="};
    // Moving every column out leaves the chosen list empty, and OK stays disabled even with a file
    // added.
    QTest::newRow(">>> then <<<") << QStringList{"click:allSelButton", "click:noneSelButton",
                                                 "add:<p>/a.fb"}
                                  << QStringList() << QStringList{"<p>/a.fb"} << QStringList()
                                  << false << QStringList();
    // The right view keeps the order of choice, and the stored keys follow it as two-digit numbers
    // joined by '+'.
    QTest::newRow("s_stat then ffid stored as 13+01")
        << QStringList{"click:noneSelButton", "right:s_stat", "right:ffid", "add:<p>/a.fb",
                       "ok"}
        << QStringList{"s_stat", "ffid"} << QStringList{"<p>/a.fb"} << QStringList() << true
        << QStringList{"selKeys=13+01", "fbNames=<p>/a.fb", "customizedStr=", "nullFB=-9999"};
    // "right" moves offset and g_stat across; "left" brings ffid and g_stat back, leaving channel,
    // fb_time and offset.
    QTest::newRow("back to the left")
        << QStringList{"right:offset|g_stat", "left:ffid|g_stat"}
        << QStringList{"channel", "fb_time", "offset"} << QStringList() << QStringList() << false
        << QStringList();
    // A.FB is taken as the file already listed, so file names match regardless of letter case.
    QTest::newRow("duplicate in other letter case")
        << QStringList{"add:<p>/a.fb|<p>/b.cal", "add:<p>/A.FB"} << defaults
        << QStringList{"<p>/a.fb", "<p>/b.cal"} << QStringList() << true << QStringList();
    // A listed red file keeps OK disabled.
    QTest::newRow("0-byte file is red") << QStringList{"add:<p>/a.fb|<p>/empty.fb"} << defaults
                                        << QStringList{"<p>/a.fb", "<p>/empty.fb"}
                                        << QStringList{"<p>/empty.fb"} << false << QStringList();
    // "files:" only selects; Delete then removes the red file and OK comes back.
    QTest::newRow("red file deleted")
        << QStringList{"add:<p>/a.fb|<p>/empty.fb", "files:<p>/empty.fb", "click:deleteButton"}
        << defaults << QStringList{"<p>/a.fb"} << QStringList() << true << QStringList();
    // Blanks alone leave the output name unchanged, yet the string is stored with its blanks.
    QTest::newRow("blanks-only custom string")
        << QStringList{"add:<p>/a.fb", "custom:   ", "check:outputName=<p>/a.fb.txt", "ok"}
        << defaults << QStringList{"<p>/a.fb"} << QStringList() << true
        << QStringList{"customizedStr=   "};
    // The custom string enters the name without its space, after an underscore.
    QTest::newRow("custom string a b")
        << QStringList{"add:<p>/a.fb", "custom:a b", "check:outputName=<p>/a.fb_ab.txt"}
        << defaults << QStringList{"<p>/a.fb"} << QStringList() << true << QStringList();
    // Reset restores the default columns and both check boxes, but keeps the files and the custom
    // string.
    QTest::newRow("Reset keeps files and custom string")
        << QStringList{"add:<p>/a.fb", "custom:v", "click:noneSelButton", "toggle:setFBZeroCheck",
                       "toggle:unixTextCheck", "click:resetButton", "check:customizedStr=v",
                       "check:setFBZeroCheck=0", "check:unixTextCheck=1"}
        << defaults << QStringList{"<p>/a.fb"} << QStringList() << true << QStringList();
    // Clear removes the files, so the card count drops to 0 and OK is disabled.
    QTest::newRow("Clear empties the custom string too")
        << QStringList{"add:<p>/a.fb", "custom:v", "click:clearButton", "check:customizedStr=",
                       "check:jobCardTotal=0"}
        << defaults << QStringList() << QStringList() << false << QStringList();
    // The values stored by the first OK survive the later changes because the dialog was
    // cancelled, and the new dialog shows them.
    QTest::newRow("Cancel stores nothing")
        << QStringList{"add:<p>/a.fb", "ok", "add:<p>/b.cal", "click:noneSelButton", "cancel"}
        << defaults << QStringList{"<p>/a.fb"} << QStringList() << true
        << QStringList{"selKeys=01+02+03", "fbNames=<p>/a.fb"};
    // The reopened dialog shows offset added and the files in the order added, not sorted.
    QTest::newRow("next run shows the stored choice")
        << QStringList{"right:offset", "add:<p>/c.fit|<p>/a.fb", "ok", "reopen",
                       "check:jobCardTotal=2"}
        << QStringList{"ffid", "channel", "fb_time", "offset"}
        << QStringList{"<p>/c.fit", "<p>/a.fb"} << QStringList() << true << QStringList();
    // A click on the first header section sorts the files by name.
    QTest::newRow("header sorts the files")
        << QStringList{"add:<p>/c.fit|<p>/a.fb|<p>/b.cal", "header"} << defaults
        << QStringList{"<p>/a.fb", "<p>/b.cal", "<p>/c.fit"} << QStringList() << true
        << QStringList();
    // Sorting an empty list changes nothing.
    QTest::newRow("header on an empty list") << QStringList{"header"} << defaults
                                             << QStringList() << QStringList() << false
                                             << QStringList();
}

void TestPickWriterDialog::cases()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, files);
    QFETCH(QStringList, red);
    QFETCH(bool, ok);
    QFETCH(QStringList, values);

    KvFileDialogRecorder chooser;
    auto dialog = std::make_unique<PickWriterDialog>();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // Captures `dialog` by reference, so lookups follow the replacement dialog made by ok, cancel
    // and reopen.
    const auto child = [&dialog](const QString &name) {
        return dialog->findChild<QWidget *>(name);
    };
    for (const QString &step : qAsConst(steps)) {
        // `section(':', 1)` keeps everything after the first colon, so arguments holding further
        // colons or '=' stay whole.
        const QString verb = step.section(':', 0, 0);
        const QString argument = expand(step.section(':', 1));
        if (verb == "click") {
            QTest::mouseClick(static_cast<QPushButton *>(child(argument)), Qt::LeftButton);
        } else if (verb == "add") {
            // The recorder answers the file dialog that the Add click opens; several paths are
            // split on '|'.
            chooser.setAnswer(argument.split('|'));
            QTest::mouseClick(static_cast<QPushButton *>(child("addButton")), Qt::LeftButton);
        } else if (verb == "right" || verb == "left" || verb == "files") {
            // "right" selects in the left view and moves to the right; "left" does the reverse;
            // "files" only selects in the file list.
            const char *view = verb == "right" ? "parsLeftView"
                               : verb == "left" ? "parsRightView" : "fbFilesView";
            selectNamed(static_cast<QTableView *>(child(view)), argument.split('|'));
            if (verb != "files")
                QTest::mouseClick(static_cast<QPushButton *>(child(
                                      verb == "right" ? "toRightButton" : "toLeftButton")),
                                  Qt::LeftButton);
        } else if (verb == "custom") {
            static_cast<QLineEdit *>(child("customizedStr"))->setText(argument);
        } else if (verb == "toggle") {
            static_cast<QCheckBox *>(child(argument))->toggle();
        } else if (verb == "header") {
            QHeaderView *header =
                static_cast<QTableView *>(child("fbFilesView"))->horizontalHeader();
            // Clicks 10 pixels into the first section, which sorts by the first column.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(header->sectionViewportPosition(0) + 10, 5));
        } else if (verb == "ok" || verb == "cancel") {
            auto *button = static_cast<QPushButton *>(child(verb + "Button"));
            // A disabled button fails here with the step text, instead of a click that silently
            // does nothing.
            QVERIFY2(button->isEnabled(), qPrintable(step));
            QTest::mouseClick(button, Qt::LeftButton);
            // OK and Cancel hide the dialog; a new one then shows what was stored.
            QVERIFY(!dialog->isVisible());
            dialog = std::make_unique<PickWriterDialog>();
            dialog->show();
        } else if (verb == "reopen") {
            dialog = std::make_unique<PickWriterDialog>();
            dialog->show();
        } else if (verb == "check") {
            const QString name = argument.section('=', 0, 0);
            const QString want = argument.section('=', 1);
            QWidget *widget = child(name);
            // A check box reads as "0" or "1"; any other widget is read as a line edit's text.
            const QString have = qobject_cast<QCheckBox *>(widget)
                                     ? QString::number(int(static_cast<QCheckBox *>(widget)
                                                               ->isChecked()))
                                     : static_cast<QLineEdit *>(widget)->text();
            QCOMPARE(have, want);
        }
    }
    for (QString &file : files)
        file = expand(file);
    for (QString &file : red)
        file = expand(file);
    auto *left = static_cast<QTableView *>(child("parsLeftView"));
    auto *right = static_cast<QTableView *>(child("parsRightView"));
    auto *list = static_cast<QTableView *>(child("fbFilesView"));
    QCOMPARE(rowTexts(right), chosen);
    QStringList rest;
    // Expected left contents: every name not chosen, in `AllNames` order.
    for (const QString &name : AllNames) {
        if (!chosen.contains(name))
            rest << name;
    }
    QCOMPARE(rowTexts(left), rest);
    QCOMPARE(rowTexts(list), files);
    QCOMPARE(redTexts(list), red);
    QCOMPARE(child("okButton")->isEnabled(), ok);
    // The card count always equals the number of listed files.
    QCOMPARE(static_cast<QLineEdit *>(child("jobCardTotal"))->text(),
             QString::number(files.size()));
    // Clear is enabled exactly when there is a file.
    QCOMPARE(child("clearButton")->isEnabled(), !files.isEmpty());
    // Delete may only be enabled while something is selected.
    QVERIFY(!child("deleteButton")->isEnabled() || !list->selectionModel()->selection().isEmpty());
    for (const QString &value : qAsConst(values)) {
        const QString field = value.section('=', 0, 0);
        const QString want = expand(value.section('=', 1));
        const QVariant have = m_cases->stored(field);
        // An empty value means no stored row, except for customizedStr, where it is a stored empty
        // string.
        if (want.isEmpty() && field != "customizedStr")
            QVERIFY2(!have.isValid(), qPrintable(field));
        else
            QCOMPARE(have.toString(), want);
    }
    // Jobs that OK started are the task manager's: let them end before the project goes.
    for (KvAbstractJob *job : KvTaskManager::instance().taskList())
        job->terminate();
}

void TestPickWriterDialog::plugin()
{
    auto dialog = std::make_unique<PickWriterDialog>();
    // The defaults a fresh dialog shows: title, size, restored stations on, invalid FB at -9999,
    // and the note text.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Pick Writer"));
    QCOMPARE(dialog->size(), QSize(539, 609));
    QVERIFY(static_cast<QCheckBox *>(dialog->findChild<QWidget *>("originalStationCheck"))
                ->isChecked());
    QCOMPARE(static_cast<QSpinBox *>(dialog->findChild<QWidget *>("invalidFB"))->value(), -9999);
    auto *note = dialog->findChild<QLineEdit *>("lineEdit");
    QCOMPARE(note->text(), QStringLiteral("Note: if in red, the file may not exist, or be empty."));
}

KV_TEST_MAIN(TestPickWriterDialog)
#include "TestPickWriterDialog.moc"
