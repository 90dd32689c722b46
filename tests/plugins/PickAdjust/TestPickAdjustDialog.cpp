#include "KvBaseUtil.h"
#include "KvCfbFile.h"
#include "KvContinuityJob.h"
#include "KvFileDialogRecorder.h"
#include "KvQuillonTestSupport.h"
#include "KvShotGather.h"
#include "KvTaskManager.h"
#include "KvTestDatabase.h"
#include "KvTestProject.h"
#include "PickAdjustDialog.h"

#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

// The dialog's cases as one table. Paths are written with "@" for the project's data
// folder ("@\" for that folder spelled with backslashes). Steps:
//   add:<path>|<path>  the file chooser's answer to Add
//   select:<row>,...   rows selected in the table
//   delete, clear      the buttons
//   sort               a click on the table's header
//   custom:<text>      the custom string typed
//   reopen             OK, then a new dialog on the stored values
//   ok, cancel         the last step, after the checks of the dialog's state

namespace {

const char *const NamesKey = "PickAdjust_PickAdjustDialog_cfbNames";
const char *const CustomKey = "PickAdjust_PickAdjustDialog_customizedStr";

// Delete, Clear and OK enabled, as "d1c1o0".
QString buttons(const QWidget *dialog)
{
    const auto state = [dialog](const char *name) {
        return dialog->findChild<QPushButton *>(QLatin1String(name))->isEnabled() ? '1' : '0';
    };
    return QStringLiteral("d%1c%2o%3").arg(state("deleteButton")).arg(state("clearButton"))
        .arg(state("okButton"));
}

QList<int> redRows(const QTableView *view)
{
    QList<int> rows;
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QBrush brush = model->index(row, 0).data(Qt::ForegroundRole).value<QBrush>();
        if (brush.style() != Qt::NoBrush && brush.color() == QColor(255, 0, 0))
            rows << row;
    }
    return rows;
}

QStringList rowTexts(const QTableView *view)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, 0).data().toString();
    return texts;
}

} // namespace

class TestPickAdjustDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void cases_data();
    void cases();
    void form();
    void okHandsTheJobOver();

private:
    QString expand(const QString &text) const;
    QStringList expand(const QStringList &texts) const;
    QVariant stored(const char *key) const;
    void clickHeader(QTableView *view);

    std::unique_ptr<KvTestDatabase> m_database;
    std::unique_ptr<KvTestProject> m_project;
};

void TestPickAdjustDialog::initTestCase()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
}

void TestPickAdjustDialog::cleanupTestCase()
{
    m_project.reset();
    m_database.reset();
}

void TestPickAdjustDialog::cleanup()
{
    // The jobs that OK handed over go before their project's folder.
    for (KvAbstractJob *job : KvTaskManager::instance().taskList())
        KvTaskManager::instance().deleteTask(job);
}

QString TestPickAdjustDialog::expand(const QString &text) const
{
    QString folder = m_project->dataPath();
    QString result = text;
    result.replace(QStringLiteral("@\\"), folder.replace(QLatin1Char('/'), QLatin1Char('\\'))
                                              + QLatin1Char('\\'));
    return result.replace(QStringLiteral("@"), m_project->dataPath() + QLatin1Char('/'));
}

QStringList TestPickAdjustDialog::expand(const QStringList &texts) const
{
    QStringList result;
    for (const QString &text : texts)
        result << expand(text);
    return result;
}

QVariant TestPickAdjustDialog::stored(const char *key) const
{
    return m_database->value(QStringLiteral("select value from project_settings where user_id = 1"
                                            " and project_id = ? and name = ?"),
                             {m_project->id(), QLatin1String(key)});
}

void TestPickAdjustDialog::clickHeader(QTableView *view)
{
    QHeaderView *header = view->horizontalHeader();
    const QPoint point(header->sectionViewportPosition(0) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

void TestPickAdjustDialog::cases_data()
{
    QTest::addColumn<QString>("storedNames"); // null: no value stored
    QTest::addColumn<QString>("storedCustom");
    QTest::addColumn<QStringList>("files");   // made in the data folder, not empty
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("list");    // the table's rows at the end
    QTest::addColumn<QList<int>>("red");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QString>("output");      // the 1st output file shown; null: not checked
    QTest::addColumn<int>("order");           // -1 not checked, 2 as at the start
    QTest::addColumn<QString>("namesAfter");  // null: no value stored
    QTest::addColumn<QString>("customAfter");

    const QStringList abc{"a.sgy", "a.sgy.cfb", "b.sgy", "b.sgy.cfb", "c.sgy", "c.sgy.cfb"};
    const QString none;
    QTest::newRow("empty list")
        << none << none << QStringList{} << QStringList{"cancel"} << QStringList{}
        << QList<int>{} << "d0c0o0" << "" << -1 << none << none;
    QTest::newRow("header click on an empty list")
        << none << none << QStringList{} << QStringList{"sort", "cancel"} << QStringList{}
        << QList<int>{} << "d0c0o0" << "" << 2 << none << none;
    QTest::newRow("another letter case refused")
        << none << none << abc << QStringList{"add:@a.sgy.cfb", "add:@A.SGY.CFB|@b.sgy.cfb", "ok"}
        << QStringList{"@a.sgy.cfb", "@b.sgy.cfb"} << QList<int>{} << "d0c1o1"
        << "@a.sgy.cal" << -1 << "@a.sgy.cfb+@b.sgy.cfb" << "";
    QTest::newRow("backslashes refused")
        << none << none << abc << QStringList{"add:@a.sgy.cfb", "add:@\\a.sgy.cfb", "ok"}
        << QStringList{"@a.sgy.cfb"} << QList<int>{} << "d0c1o1" << "@a.sgy.cal" << -1
        << "@a.sgy.cfb" << "";
    QTest::newRow("backslashes turned")
        << none << none << abc << QStringList{"add:@\\b.sgy.cfb", "ok"}
        << QStringList{"@b.sgy.cfb"} << QList<int>{} << "d0c1o1" << "@b.sgy.cal" << -1
        << "@b.sgy.cfb" << "";
    QTest::newRow("a plus comes back as two red entries")
        << none << none << QStringList{"p+q.sgy", "p+q.sgy.cfb"}
        << QStringList{"add:@p+q.sgy.cfb", "reopen", "cancel"}
        << QStringList{"@p", "q.sgy.cfb"} << QList<int>{0, 1} << "d0c1o0" << none << -1
        << "@p+q.sgy.cfb" << "";
    QTest::newRow("two plus signs give an empty red row")
        << "@a.sgy.cfb++@b.sgy.cfb" << none << abc << QStringList{"cancel"}
        << QStringList{"@a.sgy.cfb", "", "@b.sgy.cfb"} << QList<int>{1} << "d0c1o0"
        << "@a.sgy.cal" << -1 << "@a.sgy.cfb++@b.sgy.cfb" << none;
    QTest::newRow("a path listed twice is deleted once")
        << "@a.sgy.cfb+@b.sgy.cfb+@a.sgy.cfb" << none << abc
        << QStringList{"select:0", "delete", "ok"} << QStringList{"@b.sgy.cfb", "@a.sgy.cfb"}
        << QList<int>{} << "d0c1o1" << "@b.sgy.cal" << -1 << "@b.sgy.cfb+@a.sgy.cfb" << "";
    QTest::newRow("sort, add, sort reverses the list as it stands")
        << none << none << abc
        << QStringList{"add:@c.sgy.cfb|@a.sgy.cfb", "sort", "add:@b.sgy.cfb", "sort", "ok"}
        << QStringList{"@b.sgy.cfb", "@c.sgy.cfb", "@a.sgy.cfb"} << QList<int>{} << "d0c1o1"
        << "@b.sgy.cal" << int(Qt::DescendingOrder) << "@b.sgy.cfb+@c.sgy.cfb+@a.sgy.cfb" << "";
    QTest::newRow("three clicks: ascending, descending, ascending")
        << none << none << abc
        << QStringList{"add:@c.sgy.cfb|@A.sgy.cfb|@b.sgy.cfb", "sort", "sort", "sort", "cancel"}
        << QStringList{"@A.sgy.cfb", "@b.sgy.cfb", "@c.sgy.cfb"} << QList<int>{0} << "d0c1o0"
        << "@A.sgy.cal" << int(Qt::AscendingOrder) << none << none;
    QTest::newRow("missing SEG-Y file and no SEG-Y name are red")
        << none << none << QStringList{"a.sgy.cfb", "b.sgy", "b.sgy.cfb", "line.cfb"}
        << QStringList{"add:@a.sgy.cfb|@b.sgy.cfb|@line.cfb|@gone.sgy.cfb", "cancel"}
        << QStringList{"@a.sgy.cfb", "@b.sgy.cfb", "@line.cfb", "@gone.sgy.cfb"}
        << QList<int>{0, 2, 3} << "d0c1o0" << "@a.sgy.cal" << -1 << none << none;
    QTest::newRow("custom string")
        << none << "old" << abc << QStringList{"add:@a.sgy.cfb", "custom:v 2", "ok"}
        << QStringList{"@a.sgy.cfb"} << QList<int>{} << "d0c1o1" << "@a.sgy_v2.cal" << -1
        << "@a.sgy.cfb" << "v 2";
    QTest::newRow("clear keeps the custom string")
        << "@a.sgy.cfb+@b.sgy.cfb" << "keep" << abc << QStringList{"clear", "cancel"}
        << QStringList{} << QList<int>{} << "d0c0o0" << "" << -1 << "@a.sgy.cfb+@b.sgy.cfb"
        << "keep";
    QTest::newRow("cancel after edits stores nothing")
        << "@a.sgy.cfb" << "old" << abc
        << QStringList{"add:@b.sgy.cfb", "custom:new", "select:0", "delete", "cancel"}
        << QStringList{"@b.sgy.cfb"} << QList<int>{} << "d0c1o1" << "@b.sgy_new.cal" << -1
        << "@a.sgy.cfb" << "old";
}

void TestPickAdjustDialog::cases()
{
    QFETCH(QString, storedNames);
    QFETCH(QString, storedCustom);
    QFETCH(QStringList, files);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, list);
    QFETCH(QList<int>, red);
    QFETCH(QString, buttons);
    QFETCH(QString, output);
    QFETCH(int, order);
    QFETCH(QString, namesAfter);
    QFETCH(QString, customAfter);

    m_project.reset();
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    m_project = std::make_unique<KvTestProject>(*m_database, name);
    QVERIFY(m_project->isOpen());
    for (const QString &name : files) {
        QFile file(m_project->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("data");
    }
    if (!storedNames.isNull())
        QVERIFY(KvBaseUtil::setProjectValue(NamesKey, expand(storedNames)));
    if (!storedCustom.isNull())
        QVERIFY(KvBaseUtil::setProjectValue(CustomKey, storedCustom));

    KvFileDialogRecorder chooser;
    auto dialog = std::make_unique<PickAdjustDialog>();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    auto *view = dialog->findChild<QTableView *>(QStringLiteral("tableView"));
    const Qt::SortOrder startOrder = view->horizontalHeader()->sortIndicatorOrder();
    const QString last = steps.takeLast();
    for (const QString &step : qAsConst(steps)) {
        const QString verb = step.section(QLatin1Char(':'), 0, 0);
        const QString argument = step.section(QLatin1Char(':'), 1);
        if (verb == QLatin1String("add")) {
            chooser.setAnswer(expand(argument.split(QLatin1Char('|'))));
            QTest::mouseClick(dialog->findChild<QPushButton *>("addButton"), Qt::LeftButton);
        } else if (verb == QLatin1String("select")) {
            for (const QString &row : argument.split(QLatin1Char(','))) {
                view->selectionModel()->select(view->model()->index(row.toInt(), 0),
                                               QItemSelectionModel::Select
                                                   | QItemSelectionModel::Rows);
            }
            QCOMPARE(dialog->findChild<QPushButton *>("deleteButton")->isEnabled(), true);
        } else if (verb == QLatin1String("delete") || verb == QLatin1String("clear")) {
            QTest::mouseClick(dialog->findChild<QPushButton *>(verb + QStringLiteral("Button")),
                              Qt::LeftButton);
        } else if (verb == QLatin1String("sort")) {
            clickHeader(view);
        } else if (verb == QLatin1String("custom")) {
            dialog->findChild<QLineEdit *>("customizedStr")->setText(argument);
        } else if (verb == QLatin1String("reopen")) {
            QTest::mouseClick(dialog->findChild<QPushButton *>("okButton"), Qt::LeftButton);
            dialog = std::make_unique<PickAdjustDialog>();
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            view = dialog->findChild<QTableView *>(QStringLiteral("tableView"));
        }
    }

    QCOMPARE(rowTexts(view), expand(list));
    QCOMPARE(dialog->settings().cfbNames, expand(list));
    QCOMPARE(dialog->settings().calNames.size(), list.size());
    QCOMPARE(redRows(view), red);
    QCOMPARE(::buttons(dialog.get()), buttons);
    if (!output.isNull())
        QCOMPARE(dialog->findChild<QLineEdit *>("outputFBName")->text(), expand(output));
    QCOMPARE(dialog->findChild<QLineEdit *>("total")->text(), QString::number(list.size()));
    if (order == 2)
        QCOMPARE(view->horizontalHeader()->sortIndicatorOrder(), startOrder);
    else if (order >= 0)
        QCOMPARE(int(view->horizontalHeader()->sortIndicatorOrder()), order);

    QTest::mouseClick(dialog->findChild<QPushButton *>(last + QStringLiteral("Button")),
                      Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    // A missing row reads as an invalid value, an empty text as a valid one.
    QCOMPARE(stored(NamesKey).toString(), expand(namesAfter));
    QCOMPARE(stored(NamesKey).isValid(), !namesAfter.isNull());
    QCOMPARE(stored(CustomKey).toString(), customAfter);
    QCOMPARE(stored(CustomKey).isValid(), !customAfter.isNull());
}

void TestPickAdjustDialog::form()
{
    m_project.reset();
    m_project = std::make_unique<KvTestProject>(*m_database, QStringLiteral("Form"));
    PickAdjustDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("PickAdjustDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Pick Adjust"));
    auto *view = dialog.findChild<QTableView *>(QStringLiteral("tableView"));
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CFB Files"));
    QCOMPARE(view->horizontalHeader()->toolTip(), QStringLiteral("Sort Files"));
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view->textElideMode(), Qt::ElideLeft);
    QCOMPARE(view->verticalHeader()->defaultSectionSize(), 25);
    QVERIFY(dialog.findChild<QPushButton *>("okButton")->isDefault());
    QVERIFY(dialog.findChild<QLineEdit *>("outputFBName")->isReadOnly());
    QVERIFY(dialog.findChild<QLineEdit *>("total")->isReadOnly());
    QVERIFY(!dialog.findChild<QLineEdit *>("customizedStr")->isReadOnly());
}

void TestPickAdjustDialog::okHandsTheJobOver()
{
    m_project.reset();
    m_project = std::make_unique<KvTestProject>(*m_database, QStringLiteral("Ok"));
    const QString segy = m_project->filePath(QStringLiteral("shot.sgy"));
    KvShotGather gather;
    KvCfbFile cfb;
    cfb.sampleRate = 4000;
    cfb.pickPol = 1;
    cfb.records = {{3, qint16(gather.arrival(3) + 2), 0, 0, 0}};
    QVERIFY(gather.segy().write(segy) && cfb.write(segy + QStringLiteral(".cfb")));
    QFile index(segy + QStringLiteral(".index"));
    QVERIFY(index.open(QIODevice::WriteOnly) && index.write(gather.index()) > 0);
    index.close();
    KvFileDialogRecorder chooser;
    chooser.setAnswer({segy + QStringLiteral(".cfb")});
    PickAdjustDialog dialog;
    QTest::mouseClick(dialog.findChild<QPushButton *>("addButton"), Qt::LeftButton);
    QCOMPARE(KvTaskManager::instance().taskList().size(), 0);
    QTest::mouseClick(dialog.findChild<QPushButton *>("okButton"), Qt::LeftButton);

    const QList<KvAbstractJob *> tasks = KvTaskManager::instance().taskList();
    QCOMPARE(tasks.size(), 1);
    KvAbstractJob *job = tasks.first();
    QCOMPARE(job->taskName(), "PickAdjust: " + segy + ".cfb ...");
    QElapsedTimer clock;
    clock.start();
    while (job->status() != KvAbstractJob::Finished && clock.elapsed() < 30000)
        QTest::qWait(20);
    QCOMPARE(job->status(), KvAbstractJob::Finished);
    QCOMPARE(QFileInfo(segy + QStringLiteral(".cal")).size(), qint64(16 + 84));
}

KV_TEST_MAIN(TestPickAdjustDialog)
#include "TestPickAdjustDialog.moc"
