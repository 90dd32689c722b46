/*
 * Tests KvLinkWindowDlg, a dialog with an available table (aViewControllers) and a linked table
 * (sViewControllers). Arrow and all buttons move rows between the two tables, and move buttons
 * reorder the linked one. Each test makes its views through view() or BareView, builds a fresh
 * dialog over them with make(), drives it through its buttons and reads back the first column of
 * each table with rows(). Message boxes go to a KvMessageBoxRecorder, so a refused accept() can be
 * checked without a modal box appearing.
 */
#include "KvLinkWindowDlg.h"
#include "KvMessageBoxRecorder.h"
#include "KvQuillonTestSupport.h"
#include "KvTestSectionView.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

#include "KvTestRegistry.h"

namespace {

//! A plane view without a "SegyFile" property.
class BareView : public KvPlaneViewController
{
public:
    // Only the description is given, so the Name column shows "Bare" and the SEGY File column
    // stays empty.
    QString description() const override { return QStringLiteral("Bare"); }
};

} // namespace

class TestKvLinkWindowDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form();
    void rowsStandForTheViews();
    void linkAllReversesTheOrder();
    void downArrowMovesSelectedRowsFromTheBottomUp();
    void delinkAllAppendsInReverse();
    void upArrowMovesLinkedRowsBack();
    void moveButtons_data();
    void moveButtons();
    void moveButtonsIgnoreTheAvailableTable();
    void mixedViewTypesAreRefused();
    void emptyChoicePasses();
    void cancelRejects();
    void viewGoneWhileOpenIsLeftOut();
    void editedCellKeepsItsView();
    void f1OpensTheCoverPage();
    void screenshot();

private:
    KvTestSectionView *view(const QString &name, bool editable = false);
    void make(const QList<KvPlaneViewController *> &available,
              const QList<KvPlaneViewController *> &linked = {});
    QTableView *table(const char *name) const
    {
        return m_dialog->findChild<QTableView *>(QLatin1String(name));
    }
    //! The names in the rows of \a name, top first.
    QStringList rows(const char *name) const;
    void select(const char *name, const QList<int> &rows) const;
    template <typename Button>
    void click(const char *name) const
    {
        m_dialog->findChild<Button *>(QLatin1String(name))->click();
    }

    // Owns every view a test makes; cleanup clears it only after the dialog is gone, so the dialog
    // never lists a destroyed view unless a test deletes one itself.
    std::vector<std::unique_ptr<KvPlaneViewController>> m_views;
    std::unique_ptr<KvLinkWindowDlg> m_dialog;
    std::unique_ptr<KvMessageBoxRecorder> m_boxes;
};

// A recorder is made for each test, so requests() starts empty in every test.
void TestKvLinkWindowDlg::init()
{
    KvQuillonTestSupport::startBaseLibrary();
    m_boxes = std::make_unique<KvMessageBoxRecorder>();
}

// The dialog is destroyed first, then the views it lists, then the box recorder.
void TestKvLinkWindowDlg::cleanup()
{
    m_dialog.reset();
    m_views.clear();
    m_boxes.reset();
}

// The SEG-Y path is "/data/<name>.sgy", which rowsStandForTheViews reads back from column 1;
// editable sets the view's data type, which mixedViewTypesAreRefused relies on.
KvTestSectionView *TestKvLinkWindowDlg::view(const QString &name, bool editable)
{
    KvTestSectionView::Options options;
    options.description = name;
    options.segyFile = QStringLiteral("/data/%1.sgy").arg(name);
    options.editable = editable;
    auto *created = new KvTestSectionView(options);
    m_views.emplace_back(created);
    return created;
}

// Replaces any earlier dialog: available fills the upper table and linked fills the lower one, in
// list order.
void TestKvLinkWindowDlg::make(const QList<KvPlaneViewController *> &available,
                               const QList<KvPlaneViewController *> &linked)
{
    m_dialog = std::make_unique<KvLinkWindowDlg>(available, linked);
}

// Column 0 holds the display name, which can be edited, so these names need not match the views'
// descriptions.
QStringList TestKvLinkWindowDlg::rows(const char *name) const
{
    QStringList names;
    QAbstractItemModel *model = table(name)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, 0).data().toString();
    return names;
}

// Clears the selection, then selects each listed row as a whole row; an empty list leaves nothing
// selected.
void TestKvLinkWindowDlg::select(const char *name, const QList<int> &rows) const
{
    QItemSelectionModel *selection = table(name)->selectionModel();
    selection->clearSelection();
    for (int row : rows) {
        selection->select(table(name)->model()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void TestKvLinkWindowDlg::form()
{
    make({});
    QCOMPARE(m_dialog->objectName(), QStringLiteral("KvLinkWindowDlg"));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Parallel View"));
    QCOMPARE(m_dialog->size(), QSize(650, 447));
    for (const char *name : {"aViewControllers", "sViewControllers"}) {
        QTableView *view = table(name);
        QVERIFY(view);
        QVERIFY(view->alternatingRowColors());
        QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(view->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
        QVERIFY(view->horizontalHeader()->stretchLastSection());
        QAbstractItemModel *model = view->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("SEGY File"));
        QCOMPARE(model->rowCount(), 0);
    }
    QCOMPARE(m_dialog->findChild<QPushButton *>(QStringLiteral("selAllBtn"))->text(),
             QStringLiteral("Link all"));
    QCOMPARE(m_dialog->findChild<QPushButton *>(QStringLiteral("resetBtn"))->text(),
             QStringLiteral("Delink all"));
    auto *down = m_dialog->findChild<QToolButton *>(QStringLiteral("selectBtn"));
    QCOMPARE(down->arrowType(), Qt::DownArrow);
    QCOMPARE(down->maximumSize(), QSize(28, 23));
    QCOMPARE(m_dialog->findChild<QToolButton *>(QStringLiteral("unselectBtn"))->arrowType(),
             Qt::UpArrow);
    auto *moveUp = m_dialog->findChild<QPushButton *>(QStringLiteral("moveUpButton"));
    QCOMPARE(moveUp->minimumSize(), QSize(31, 24));
    QCOMPARE(moveUp->styleSheet(),
             QStringLiteral("border-image: url(:/resource/images/arrow_up.png);"));
    QVERIFY(moveUp->text().isEmpty());
    auto *box = m_dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
}

void TestKvLinkWindowDlg::rowsStandForTheViews()
{
    KvTestSectionView *a = view(QStringLiteral("A"));
    auto *bare = new BareView;
    m_views.emplace_back(bare);
    KvTestSectionView *c = view(QStringLiteral("C"));
    make({a, bare}, {c});
    QAbstractItemModel *available = table("aViewControllers")->model();
    QCOMPARE(available->index(0, 1).data().toString(), QStringLiteral("/data/A.sgy"));
    QCOMPARE(available->index(1, 0).data().toString(), QStringLiteral("Bare"));
    QVERIFY(available->index(1, 1).data().toString().isEmpty());
    // The row keeps its view pointer under Qt::UserRole + 1, and the dialog maps rows back to
    // views through it.
    QCOMPARE(available->index(1, 0).data(Qt::UserRole + 1).value<KvPlaneViewController *>(),
             bare);
    QCOMPARE(rows("sViewControllers"), QStringList{"C"});
    QCOMPARE(m_dialog->selectedViewControllers(), QList<KvPlaneViewController *>{c});
}

void TestKvLinkWindowDlg::linkAllReversesTheOrder()
{
    KvTestSectionView *a = view(QStringLiteral("A"));
    KvTestSectionView *b = view(QStringLiteral("B"));
    KvTestSectionView *c = view(QStringLiteral("C"));
    KvTestSectionView *x = view(QStringLiteral("X"));
    make({a, b, c}, {x});
    // Link all takes the available rows from the bottom up and appends each one, so A, B, C land
    // after X as C, B, A.
    click<QPushButton>("selAllBtn");
    QVERIFY(rows("aViewControllers").isEmpty());
    QCOMPARE(rows("sViewControllers"), (QStringList{"X", "C", "B", "A"}));
    QCOMPARE(m_dialog->selectedViewControllers(),
             (QList<KvPlaneViewController *>{x, c, b, a}));
    // Nothing left to link: nothing changes.
    click<QPushButton>("selAllBtn");
    QCOMPARE(rows("sViewControllers").size(), 4);
}

void TestKvLinkWindowDlg::downArrowMovesSelectedRowsFromTheBottomUp()
{
    make({view(QStringLiteral("A")), view(QStringLiteral("B")), view(QStringLiteral("C"))},
         {view(QStringLiteral("X"))});
    // Rows A and C are moved bottom first: C is appended after X, then A.
    select("aViewControllers", {0, 2});
    click<QToolButton>("selectBtn");
    QCOMPARE(rows("aViewControllers"), QStringList{"B"});
    QCOMPARE(rows("sViewControllers"), (QStringList{"X", "C", "A"}));
    // Without a selection the arrow does nothing.
    table("aViewControllers")->selectionModel()->clearSelection();
    click<QToolButton>("selectBtn");
    QCOMPARE(rows("aViewControllers"), QStringList{"B"});
}

void TestKvLinkWindowDlg::delinkAllAppendsInReverse()
{
    make({view(QStringLiteral("A"))}, {view(QStringLiteral("X")), view(QStringLiteral("Y"))});
    // Delink all appends the linked rows to the available table from the bottom: Y first, then X,
    // after A.
    click<QPushButton>("resetBtn");
    QCOMPARE(rows("aViewControllers"), (QStringList{"A", "Y", "X"}));
    QVERIFY(rows("sViewControllers").isEmpty());
    QVERIFY(m_dialog->selectedViewControllers().isEmpty());
}

void TestKvLinkWindowDlg::upArrowMovesLinkedRowsBack()
{
    make({view(QStringLiteral("A"))},
         {view(QStringLiteral("X")), view(QStringLiteral("Y")), view(QStringLiteral("Z"))});
    // X and Y go back bottom first, so Y comes before X after A; Z stays linked.
    select("sViewControllers", {0, 1});
    click<QToolButton>("unselectBtn");
    QCOMPARE(rows("aViewControllers"), (QStringList{"A", "Y", "X"}));
    QCOMPARE(rows("sViewControllers"), QStringList{"Z"});
}

void TestKvLinkWindowDlg::moveButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("selectedAfter");
    // With rows 0 and 2 selected, only R moves, from row 2 to row 1, and it ends as the only
    // selected row; P stays put.
    QTest::newRow("up, highest of several") << "moveUpButton" << QList<int>{0, 2}
                                            << QStringList{"P", "R", "Q", "S"} << 1;
    QTest::newRow("down") << "moveDownButton" << QList<int>{1}
                          << QStringList{"P", "R", "Q", "S"} << 2;
    // At the edges nothing moves: row 0 cannot go up and row 3 cannot go down.
    QTest::newRow("first up") << "moveUpButton" << QList<int>{0}
                              << QStringList{"P", "Q", "R", "S"} << 0;
    QTest::newRow("last down") << "moveDownButton" << QList<int>{3}
                               << QStringList{"P", "Q", "R", "S"} << 3;
    // -1 marks that no selection is checked afterwards.
    QTest::newRow("nothing selected") << "moveDownButton" << QList<int>{}
                                      << QStringList{"P", "Q", "R", "S"} << -1;
}

void TestKvLinkWindowDlg::moveButtons()
{
    QFETCH(QString, button);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, expected);
    QFETCH(int, selectedAfter);
    QList<KvPlaneViewController *> linked;
    for (const QString &name : {"P", "Q", "R", "S"})
        linked << view(name);
    make({}, linked);
    select("sViewControllers", selected);
    // Taken before the move, so the check below proves that a move neither adds nor drops a linked
    // view.
    const QList<KvPlaneViewController *> before = m_dialog->selectedViewControllers();
    m_dialog->findChild<QPushButton *>(button)->click();
    QCOMPARE(rows("sViewControllers"), expected);
    // A moved row keeps the view it stands for.
    QStringList views;
    for (KvPlaneViewController *chosen : m_dialog->selectedViewControllers())
        views << chosen->description();
    QCOMPARE(views, expected);
    QCOMPARE(m_dialog->selectedViewControllers().size(), before.size());
    // Only the case with several selected rows checks the selection afterwards: exactly one row
    // must stay selected, at selectedAfter.
    if (selectedAfter >= 0 && selected.size() > 1) {
        const QModelIndexList now =
            table("sViewControllers")->selectionModel()->selectedRows(0);
        QCOMPARE(now.size(), 1);
        QCOMPARE(now.first().row(), selectedAfter);
    }
}

// The move buttons act only on the linked table, even when the selection lies in the available
// one.
void TestKvLinkWindowDlg::moveButtonsIgnoreTheAvailableTable()
{
    make({view(QStringLiteral("A")), view(QStringLiteral("B"))}, {view(QStringLiteral("X"))});
    select("aViewControllers", {1});
    click<QPushButton>("moveUpButton");
    click<QPushButton>("moveDownButton");
    QCOMPARE(rows("aViewControllers"), (QStringList{"A", "B"}));
    QCOMPARE(rows("sViewControllers"), QStringList{"X"});
}

void TestKvLinkWindowDlg::mixedViewTypesAreRefused()
{
    // An editable view and a plain one count as different data types for the dialog.
    KvTestSectionView *edit = view(QStringLiteral("Edit"), true);
    KvTestSectionView *segy = view(QStringLiteral("Segy"));
    make({}, {edit, segy});
    m_dialog->show();
    // The refused accept records one warning, keeps the dialog open and leaves the linked rows as
    // they were.
    m_dialog->accept();
    QCOMPARE(m_boxes->requests().size(), 1);
    QCOMPARE(m_boxes->last().icon, QMessageBox::Warning);
    QCOMPARE(m_boxes->last().title, QStringLiteral("Warning"));
    QCOMPARE(m_boxes->last().text,
             QStringLiteral("Different type of data can not be displayed in a parallel view."));
    QCOMPARE(m_boxes->last().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(rows("sViewControllers"), (QStringList{"Edit", "Segy"}));

    // Once Edit is moved back, one type remains, so accept closes the dialog as Accepted without
    // another box.
    select("sViewControllers", {0});
    click<QToolButton>("unselectBtn");
    m_dialog->accept();
    QCOMPARE(m_boxes->requests().size(), 1);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_dialog->selectedViewControllers(), QList<KvPlaneViewController *>{segy});
}

void TestKvLinkWindowDlg::emptyChoicePasses()
{
    // With nothing linked there is no type conflict, so accept passes silently.
    make({}, {});
    m_dialog->show();
    m_dialog->accept();
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QVERIFY(m_boxes->requests().isEmpty());
}

void TestKvLinkWindowDlg::cancelRejects()
{
    make({view(QStringLiteral("A"))});
    // The second lambda runs while exec() is modal: it links everything and then presses Cancel,
    // so exec() must still return Rejected.
    const bool shown = KvQuillonTestSupport::onModal([&] { QCOMPARE(m_dialog->exec(), int(QDialog::Rejected)); },
                                                     [this](QWidget *) {
                                                         click<QPushButton>("selAllBtn");
                                                         m_dialog->findChild<QDialogButtonBox *>()
                                                             ->button(QDialogButtonBox::Cancel)
                                                             ->click();
                                                     });
    QVERIFY(shown);
}

void TestKvLinkWindowDlg::viewGoneWhileOpenIsLeftOut()
{
    KvTestSectionView *a = view(QStringLiteral("A"));
    // b is left out of m_views, so the test can delete it while the dialog still lists it; the
    // result then holds only a.
    auto *b = new KvTestSectionView(KvTestSectionView::Options());
    make({}, {a, b});
    delete b;
    QCOMPARE(m_dialog->selectedViewControllers(), QList<KvPlaneViewController *>{a});
}

void TestKvLinkWindowDlg::editedCellKeepsItsView()
{
    KvTestSectionView *a = view(QStringLiteral("A"));
    make({}, {a});
    // Renaming the Name cell changes only its text; the view stored in the row stays the same.
    table("sViewControllers")->model()->setData(table("sViewControllers")->model()->index(0, 0),
                                                QStringLiteral("renamed"));
    QCOMPARE(rows("sViewControllers"), QStringList{"renamed"});
    QCOMPARE(m_dialog->selectedViewControllers(), QList<KvPlaneViewController *>{a});
}

void TestKvLinkWindowDlg::f1OpensTheCoverPage()
{
    make({});
    // Collects the http URLs opened while it lives, so the F1 result is read from catcher.urls.
    KvUrlCatcher catcher(QStringLiteral("http"));
    m_dialog->show();
    // F1 pressed on a child table reaches the dialog, which opens the fixed cover page in English.
    QTest::keyClick(table("aViewControllers"), Qt::Key_F1);
    QCOMPARE(catcher.urls,
             QList<QUrl>{QUrl("http://127.0.0.1:8080/OryxHelpWeb/onlinehelp/en/o_cover.html")});
}

void TestKvLinkWindowDlg::screenshot()
{
    // Two available views and one linked view, so the saved picture shows both tables filled.
    make({view(QStringLiteral("Line 7")), view(QStringLiteral("Line 9"))},
         {view(QStringLiteral("Line 3"))});
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QVERIFY(m_dialog->grab().save(
        KvQuillonTestSupport::artifact(QStringLiteral("KvLinkWindowDlg.png"))));
}

KV_TEST_MAIN(TestKvLinkWindowDlg)
#include "TestKvLinkWindowDlg.moc"
