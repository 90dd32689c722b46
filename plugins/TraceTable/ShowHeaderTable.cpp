/*
 * Shows the trace headers of one shot at a time in a read-only table of 16 columns. The
 * constructor reads the header definition and fills the combo box, whose first item fires
 * on_ffidCombo_currentIndexChanged. That slot, and every step button through a change of combo
 * index, leads to showShot. showShot takes the shot's trace range, reads its headers through
 * TraceTableShot, rebuilds the model and enables the buttons. The private object holds the shot
 * list, the current range, the column titles and widths, the model and the last headers read.
 */
#include "ShowHeaderTable.h"
#include "ui_ShowHeaderTable.h"

#include "KvMessageBox.h"
#include "ToolJob.h"
#include "ToolShotNavigation.h"
#include "TraceTableSettings.h"
#include "TraceTableShot.h"

#include <QHeaderView>
#include <QStandardItemModel>

#include <cstring>

namespace {

// There are 14 word columns followed by the two custom words, so CustomColumn is also the index of
// the first custom column; the custom words take columns 14 and 15.
const int Columns = 16;
const int CustomColumn = 14;

// Columns 0 to 13: the fbRec field shown (field k is the four bytes at 4 k), its title and
// width, and whether a value that varies within the shot turns the column red.
struct WordColumn
{
    // Index of the 4-byte word in fbRec. For example, field 6 is bytes 24 to 27.
    int field;
    const char *title;
    int width;
    // True reads the word as a float printed with two decimals; false reads it as a qint32.
    bool coordinate;
    // Also makes a column that never varies show the first trace's text on every row.
    bool shotWide;
};

// Column c reads field c. cellOf reads up to byte 56, so fbRec must hold at least 14 four-byte
// words.
const WordColumn WordColumns[CustomColumn] = {
    {0, QT_TRANSLATE_NOOP("ShowHeaderTable", "ffid"), 70, false, true},
    {1, QT_TRANSLATE_NOOP("ShowHeaderTable", "channel"), 60, false, false},
    {2, QT_TRANSLATE_NOOP("ShowHeaderTable", "offset"), 60, false, false},
    {3, QT_TRANSLATE_NOOP("ShowHeaderTable", "g_elev"), 70, false, false},
    {4, QT_TRANSLATE_NOOP("ShowHeaderTable", "s_elev"), 60, false, true},
    {5, QT_TRANSLATE_NOOP("ShowHeaderTable", "s_depth"), 60, false, true},
    {6, QT_TRANSLATE_NOOP("ShowHeaderTable", "source_x"), 90, true, true},
    {7, QT_TRANSLATE_NOOP("ShowHeaderTable", "source_y"), 100, true, true},
    {8, QT_TRANSLATE_NOOP("ShowHeaderTable", "group_x"), 90, true, false},
    {9, QT_TRANSLATE_NOOP("ShowHeaderTable", "group_y"), 100, true, false},
    {10, QT_TRANSLATE_NOOP("ShowHeaderTable", "s_line"), 60, false, true},
    {11, QT_TRANSLATE_NOOP("ShowHeaderTable", "s_stat"), 70, false, true},
    {12, QT_TRANSLATE_NOOP("ShowHeaderTable", "g_line"), 70, false, false},
    {13, QT_TRANSLATE_NOOP("ShowHeaderTable", "g_stat"), 70, false, false},
};
// Width of both custom columns.
const int CustomWidth = 90;

// One cell of a word column: its text, and what "the same value" means for it (a NaN
// coordinate equals nothing).
struct Cell
{
    QString text;
    // Only one of integer and coordinate is filled, as the column's coordinate flag chooses.
    qint32 integer = 0;
    float coordinate = 0;
};

Cell cellOf(const fbRec &record, const WordColumn &column)
{
    Cell cell;
    // The word is copied out with memcpy instead of through a cast pointer into the record, taking
    // its bytes in the order fbRec holds them.
    const char *field = reinterpret_cast<const char *>(&record) + 4 * column.field;
    if (column.coordinate) {
        std::memcpy(&cell.coordinate, field, 4);
        cell.text = QString::number(double(cell.coordinate), 'f', 2);
    } else {
        std::memcpy(&cell.integer, field, 4);
        cell.text = QString::number(cell.integer);
    }
    return cell;
}

bool sameValue(const Cell &a, const Cell &b, bool coordinate)
{
    // NaN == NaN is false, so one NaN coordinate makes the whole column count as varying.
    return coordinate ? a.coordinate == b.coordinate : a.integer == b.integer;
}

} // namespace

class ShowHeaderTablePrivate
{
public:
    ShowHeaderTablePrivate(ShowHeaderTable *owner, const TraceTableSettings *settings,
                           QVector<ffidIndex> shots)
        : q(owner)
        , settings(settings)
        , shots(std::move(shots))
    {
    }

    void initColumns();
    void showShot();
    void readShot();
    void fillTable();
    void go(ToolShotNavigation::Step step);
    ToolShotNavigation::Buttons buttons() const;

    // The dialog that owns this object, used as the parent of message boxes and for setButton.
    ShowHeaderTable *q;
    Ui::ShowHeaderTable form;
    const TraceTableSettings *settings;
    QVector<ffidIndex> shots;
    OryxHeaderDef hdrDef;
    bool defined = false;
    // FFID and inclusive trace range of the shot shown. The constructor seeds first and last from
    // shot 0.
    qint32 ffid = 0;
    int first = 0;
    int last = 0;
    // titles and widths get 16 entries each, built once, and fillTable indexes them by column.
    QStringList titles;
    QVector<int> widths;
    // Owned here; the view only holds a raw pointer to it.
    std::unique_ptr<QStandardItemModel> model;
    // Headers and custom words of the last shot read. An oversized shot clears them.
    TraceTableShot headers;
};

void ShowHeaderTablePrivate::initColumns()
{
    // Clearing lets this run again without doubling the columns.
    titles.clear();
    widths.clear();
    for (const WordColumn &column : WordColumns) {
        titles << ShowHeaderTable::tr(column.title);
        widths << column.width;
    }
    for (const auto &word : {qMakePair(settings->cust1Pos, settings->cust1Len),
                             qMakePair(settings->cust2Pos, settings->cust2Len)}) {
        // Example: position 181 with length 4 gives "byte181-184".
        titles << ShowHeaderTable::tr("byte") + QString::number(word.first) + QLatin1Char('-')
                      + QString::number(word.first + word.second - 1);
        widths << CustomWidth;
    }
}

void ShowHeaderTablePrivate::showShot()
{
    // An index of -1, which a combo box with no current item gives, becomes shot 0.
    const int index = qBound(0, form.ffidCombo->currentIndex(), shots.size() - 1);
    const ffidIndex &shot = shots.at(index);
    ffid = shot.ffid;
    first = shot.first;
    last = shot.last;
    form.ffidLabel->setText(ShowHeaderTable::tr("FFID: ") + QString::number(shot.ffid)
                            + QLatin1Char(' ')
                            + ShowHeaderTable::tr("( %1 traces )").arg(qint64(last) - first + 1));
    // readShot runs first. fillTable shows whatever headers now holds, so a shot that is too large
    // gives an empty table rather than the previous shot's rows.
    readShot();
    fillTable();
    q->setButton(index);
}

void ShowHeaderTablePrivate::readShot()
{
    const qint64 count = qint64(last) - first + 1;
    // With 16 columns this is 16777215 rows on a 64-bit build.
    const qint64 limit = ToolShotNavigation::maxRows(Columns);
    if (count > limit) {
        headers.clear();
        KvMessageBox::warning(q, ShowHeaderTable::tr("Warning"),
                              ShowHeaderTable::tr("FFID %1 holds %L2 traces, more than the "
                                                  "table can show (%L3): its traces are not "
                                                  "shown.")
                                  .arg(ffid)
                                  .arg(count)
                                  .arg(limit));
        return;
    }
    const TraceTableShot::Result result =
        headers.read(settings->segyName, hdrDef, first, last,
                     {settings->cust1Pos, settings->cust1Len},
                     {settings->cust2Pos, settings->cust2Len});
    // Only a file that cannot be opened is reported here.
    if (result == TraceTableShot::Result::NotOpened)
        KvMessageBox::information(q, ShowHeaderTable::tr("Error"),
                                  ShowHeaderTable::tr("Cannot open file: %1")
                                      .arg(settings->segyName));
}

void ShowHeaderTablePrivate::fillTable()
{
    const QVector<fbRec> &records = headers.records();
    // customs is indexed by the same row as records, so it must hold at least one pair per record.
    const QVector<QPair<qint32, qint32>> &customs = headers.customs();
    const int rows = records.size();
    // The new model is built apart and swapped in only once it is complete.
    auto next = std::make_unique<QStandardItemModel>(rows, Columns);
    for (int c = 0; c < CustomColumn; ++c) {
        const WordColumn &column = WordColumns[c];
        QVector<Cell> cells;
        cells.reserve(rows);
        bool varies = false;
        for (const fbRec &record : qAsConst(records)) {
            cells.append(cellOf(record, column));
            // Each cell is compared with the first, and once varies is true the comparison is
            // skipped. Example: FFIDs 101, 101, 102 set it at the third trace.
            varies = varies || !sameValue(cells.first(), cells.last(), column.coordinate);
        }
        // Only shot-wide columns turn red, because receiver values differ from trace to trace by
        // nature.
        const bool red = column.shotWide && varies;
        for (int r = 0; r < rows; ++r) {
            // A value the same on every trace is shown as the first trace holds it.
            auto *item = new QStandardItem(column.shotWide && !varies ? cells.first().text
                                                                      : cells.at(r).text);
            if (red)
                item->setForeground(QBrush(QColor(255, 0, 0)));
            next->setItem(r, c, item);
        }
    }
    for (int r = 0; r < rows; ++r) {
        // The two custom words are shown as plain integers, first and second of each pair.
        next->setItem(r, CustomColumn, new QStandardItem(QString::number(customs.at(r).first)));
        next->setItem(r, CustomColumn + 1,
                      new QStandardItem(QString::number(customs.at(r).second)));
    }
    for (int c = 0; c < Columns; ++c)
        next->setHorizontalHeaderItem(c, new QStandardItem(titles.at(c)));
    // The view gets the new model before the assignment below frees the old one, so the view never
    // holds a deleted model.
    form.tableView->setModel(next.get());
    model = std::move(next);
    // Widths are set again after every setModel, because the new model brings new header sections.
    for (int c = 0; c < Columns; ++c)
        form.tableView->setColumnWidth(c, widths.at(c));
}

ToolShotNavigation::Buttons ShowHeaderTablePrivate::buttons() const
{
    // The order follows the Buttons fields, left to right.
    return {form.toStartButton, form.bulkDownButton, form.downButton,
            form.upButton,      form.bulkUpButton,   form.toEndButton};
}

void ShowHeaderTablePrivate::go(ToolShotNavigation::Step step)
{
    // Example: at index 3 of 10 shots with fastStep 5, BulkUp leads to 8.
    const int target = ToolShotNavigation::target(step, form.ffidCombo->currentIndex(),
                                                  shots.size(), settings->fastStep);
    // When the target equals the current index, no signal fires and the shot is not read again.
    // setButton runs either way.
    form.ffidCombo->setCurrentIndex(target);
    q->setButton(target);
}

ShowHeaderTable::ShowHeaderTable(const TraceTableSettings *settings, QVector<ffidIndex> shots,
                                 QWidget *parent)
    : QDialog(parent)
    , d(new ShowHeaderTablePrivate(this, settings, std::move(shots)))
{
    d->form.setupUi(this);
    // Without a definition the combo box is never filled, so no shot is read.
    d->defined = ToolJob::loadTraceHeaderDefine(d->hdrDef);
    // value(0) gives a default ffidIndex when the list is empty, instead of indexing past its end.
    d->first = d->shots.value(0).first;
    d->last = d->shots.value(0).last;
    d->initColumns();
    QTableView *view = d->form.tableView;
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setAlternatingRowColors(true);
    d->form.segyNameLabel->setText(d->form.segyNameLabel->text() + QLatin1Char(' ')
                                   + settings->segyName);
    d->form.totalShotsLabel->setText(d->form.totalShotsLabel->text() + QLatin1Char(' ')
                                     + QString::number(d->shots.size()) + QLatin1Char(' '));
    d->form.bulkUpButton->setToolTip(tr("Forward %1 shots").arg(settings->fastStep));
    d->form.bulkDownButton->setToolTip(tr("Backward %1 shots").arg(settings->fastStep));
    // The caller learns of a missing definition through hasHeaderDefine and must not show the
    // dialog.
    if (!d->defined)
        return;
    QVector<qint32> ffids;
    ffids.reserve(d->shots.size());
    for (const ffidIndex &shot : qAsConst(d->shots))
        ffids.append(shot.ffid);
    // The first item added shows the first shot.
    ToolShotNavigation::fillCombo(d->form.ffidCombo, ffids);
}

ShowHeaderTable::~ShowHeaderTable()
{
    // The view goes after the model: it must not keep a deleted one.
    d->form.tableView->setModel(nullptr);
}

bool ShowHeaderTable::hasHeaderDefine() const
{
    return d->defined;
}

void ShowHeaderTable::setButton(int ffidIndex)
{
    ToolShotNavigation::setButtons(d->buttons(), ffidIndex, d->shots.size());
}

void ShowHeaderTable::on_ffidCombo_currentIndexChanged(int)
{
    // The guard keeps showShot from indexing into an empty shot list.
    if (!d->shots.isEmpty())
        d->showShot();
}

void ShowHeaderTable::on_toStartButton_clicked()
{
    // Each of the six buttons goes through go, which clamps the target and lets the combo box's
    // signal show the shot.
    d->go(ToolShotNavigation::ToStart);
}

void ShowHeaderTable::on_bulkDownButton_clicked()
{
    d->go(ToolShotNavigation::BulkDown);
}

void ShowHeaderTable::on_downButton_clicked()
{
    d->go(ToolShotNavigation::Down);
}

void ShowHeaderTable::on_upButton_clicked()
{
    d->go(ToolShotNavigation::Up);
}

void ShowHeaderTable::on_bulkUpButton_clicked()
{
    d->go(ToolShotNavigation::BulkUp);
}

void ShowHeaderTable::on_toEndButton_clicked()
{
    d->go(ToolShotNavigation::ToEnd);
}
