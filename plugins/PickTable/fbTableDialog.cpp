/*
 * Shows the records of one shot of a first-break file as a 16-column table, and moves between
 * shots through the FFID combo and six navigation buttons. Each column reads a little-endian field
 * at a fixed byte offset of an 84-byte record. A change of combo index is the one path that loads
 * a shot: it takes the shot's record range, builds a new model, reads the records with one call to
 * PickTableShotIndex::shotRecords and fills the model. The buttons only pick a target index and
 * set the combo.
 */
#include "fbTableDialog.h"
#include "ui_fbTableDialog.h"

#include "PickTableSettings.h"
#include "PickTableShotIndex.h"
#include "KvMessageBox.h"
#include "ToolShotNavigation.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QtEndian>

namespace {

const int Columns = 16;
const int TimeColumn = 3;
// The status word at this offset of each record picks the background of the fb_time cell in
// statusColor.
const int StatusAt = 64;

enum class Kind { Integer, Time, Coordinate };

// A column: the record's field at byte `at`, how it is shown, and whether a value that
// varies within the shot turns the column red.
struct Column
{
    const char *title;
    int width;
    int at;
    Kind kind;
    bool shotWide;
};

// The order here is the table's column order. at is the field's byte offset in the record, and
// shotWide marks the columns that fillTable checks for variation within a shot.
const Column Table[Columns] = {
    {QT_TRANSLATE_NOOP("fbTableDialog", "fb_no"), 90, 72, Kind::Integer, false},
    {QT_TRANSLATE_NOOP("fbTableDialog", "ffid"), 80, 0, Kind::Integer, true},
    {QT_TRANSLATE_NOOP("fbTableDialog", "channel"), 80, 4, Kind::Integer, false},
    {QT_TRANSLATE_NOOP("fbTableDialog", "fb_time"), 70, 60, Kind::Time, false},
    {QT_TRANSLATE_NOOP("fbTableDialog", "offset"), 70, 8, Kind::Integer, false},
    {QT_TRANSLATE_NOOP("fbTableDialog", "g_elev"), 90, 12, Kind::Integer, false},
    {QT_TRANSLATE_NOOP("fbTableDialog", "s_elev"), 80, 16, Kind::Integer, true},
    {QT_TRANSLATE_NOOP("fbTableDialog", "s_depth"), 60, 20, Kind::Integer, true},
    {QT_TRANSLATE_NOOP("fbTableDialog", "source_x"), 100, 24, Kind::Coordinate, true},
    {QT_TRANSLATE_NOOP("fbTableDialog", "source_y"), 100, 28, Kind::Coordinate, true},
    {QT_TRANSLATE_NOOP("fbTableDialog", "group_x"), 100, 32, Kind::Coordinate, false},
    {QT_TRANSLATE_NOOP("fbTableDialog", "group_y"), 100, 36, Kind::Coordinate, false},
    {QT_TRANSLATE_NOOP("fbTableDialog", "s_line"), 80, 40, Kind::Integer, true},
    {QT_TRANSLATE_NOOP("fbTableDialog", "s_stat"), 80, 44, Kind::Integer, true},
    {QT_TRANSLATE_NOOP("fbTableDialog", "g_line"), 90, 48, Kind::Integer, false},
    {QT_TRANSLATE_NOOP("fbTableDialog", "g_stat"), 90, 52, Kind::Integer, false},
};

// Integer columns compare 32-bit words. Time and Coordinate columns compare floats, so 0.0 and
// -0.0 count as equal.
bool sameValue(const char *a, const char *b, const Column &column)
{
    if (column.kind == Kind::Integer)
        return qFromLittleEndian<qint32>(a + column.at) == qFromLittleEndian<qint32>(b + column.at);
    // A NaN equals nothing, itself included.
    return qFromLittleEndian<float>(a + column.at) == qFromLittleEndian<float>(b + column.at);
}

// Integers are shown in decimal. Times get six significant digits, so 1234.5678 shows as
// "1234.57". Coordinates get two fixed decimals, so 512345.5 shows as "512345.50".
QString textOf(const char *record, const Column &column)
{
    switch (column.kind) {
    case Kind::Integer:
        return QString::number(qFromLittleEndian<qint32>(record + column.at));
    case Kind::Time:
        return QString::number(double(qFromLittleEndian<float>(record + column.at)), 'g', 6);
    case Kind::Coordinate:
        break;
    }
    return QString::number(double(qFromLittleEndian<float>(record + column.at)), 'f', 2);
}

// Status 0 gives translucent green, 1 gives translucent magenta, and any other value gives
// translucent red, all at alpha 120.
QColor statusColor(qint32 status)
{
    if (status == 0)
        return QColor(0, 255, 0, 120);
    if (status == 1)
        return QColor(255, 0, 255, 120);
    return QColor(255, 0, 0, 120);
}

} // namespace

class fbTableDialogPrivate
{
public:
    fbTableDialogPrivate(fbTableDialog *owner, const PickTableSettings *settings,
                         QVector<ffidIndex> shots)
        : q(owner)
        , settings(settings)
        , shots(std::move(shots))
    {
    }

    void initColumns();
    void createModel(int rows);
    void initLabels();
    void initFfidCombo();
    void readShotRecords();
    void fillTable();
    //! Records of the current shot, in 64 bits: one shot may span the whole file.
    qint64 recordCount() const { return qMax<qint64>(0, qint64(last) - first + 1); }
    //! Rows the table takes for the current shot: none for one too large to show.
    int shownRows() const;
    // Row r's record starts r * 84 bytes into records; the 64-bit product keeps the offset from
    // overflowing int.
    const char *record(int row) const
    {
        return records.constData() + qint64(row) * PickTableShotIndex::RecordBytes;
    }
    void go(ToolShotNavigation::Step step);
    ToolShotNavigation::Buttons buttons() const;

    fbTableDialog *q;
    Ui::fbTableDialog form;
    const PickTableSettings *settings;
    QVector<ffidIndex> shots;
    int first = 0;
    int last = 0;
    //! The current shot's records, 84 bytes each.
    QByteArray records;
    QStringList titles;
    QVector<int> widths;
    std::unique_ptr<QStandardItemModel> model;
};

void fbTableDialogPrivate::initColumns()
{
    for (const Column &column : Table) {
        titles << fbTableDialog::tr(column.title);
        widths << column.width;
    }
}

// A shot larger than maxRows(Columns) gives 0 rows, so neither a model of that size nor its read
// is made; the combo slot warns about it instead.
int fbTableDialogPrivate::shownRows() const
{
    const qint64 count = recordCount();
    return count <= ToolShotNavigation::maxRows(Columns) ? int(count) : 0;
}

void fbTableDialogPrivate::createModel(int rows)
{
    // Each call makes a new model; the caller keeps the old one alive while the view still shows
    // it.
    model = std::make_unique<QStandardItemModel>(rows, Columns);
    QTableView *view = form.tableView;
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setAlternatingRowColors(true);
}

// Appends to the texts the form gives the labels. %L1 groups digits by locale, so 1234567 shows as
// 1,234,567 in an English one. A polarity above 0 reads positive, and 0 or less reads negative.
// The buttons toward the start begin disabled, as the first shot is the one shown first.
void fbTableDialogPrivate::initLabels()
{
    const QLatin1Char blank(' ');
    QLabel *name = form.fbNameLabel;
    name->setText(name->text() + blank + settings->fbName);
    QLabel *shotCount = form.totalShotsLabel;
    shotCount->setText(shotCount->text() + blank + QStringLiteral("%L1").arg(settings->shotNum)
                       + blank);
    QLabel *fbCount = form.totalFBsLabel;
    fbCount->setText(fbCount->text() + blank + QStringLiteral("%L1").arg(settings->fbNum) + blank);
    QLabel *range = form.offsetRangeLabel;
    range->setText(range->text() + blank + QString::number(settings->minOff)
                   + QStringLiteral(" - ") + QString::number(settings->maxOff) + blank);
    QLabel *polarity = form.polarityLabel;
    polarity->setText(polarity->text() + blank
                      + (settings->polarity > 0 ? fbTableDialog::tr("positive")
                                                : fbTableDialog::tr("negative")));
    form.bulkUpButton->setToolTip(fbTableDialog::tr("Forward %1 shots").arg(settings->fastStep));
    form.bulkDownButton->setToolTip(
        fbTableDialog::tr("Backward %1 shots").arg(settings->fastStep));
    for (QWidget *button : {form.toStartButton, form.bulkDownButton, form.downButton})
        button->setEnabled(false);
}

void fbTableDialogPrivate::initFfidCombo()
{
    // Only the FFIDs go to the combo, in shot order, so a combo index is also an index into shots.
    QVector<qint32> ffids;
    ffids.reserve(shots.size());
    for (const ffidIndex &shot : qAsConst(shots))
        ffids.append(shot.ffid);
    ToolShotNavigation::fillCombo(form.ffidCombo, ffids);
}

void fbTableDialogPrivate::readShotRecords()
{
    // The count is shownRows(), so an oversized shot reads nothing and leaves its model empty.
    records = PickTableShotIndex::shotRecords(settings->fbName, first, shownRows());
}

void fbTableDialogPrivate::fillTable()
{
    const int rows = shownRows();
    for (int c = 0; c < Columns; ++c) {
        const Column &column = Table[c];
        // varies decides the colour of the whole column: one differing record turns every cell of
        // it red.
        bool varies = false;
        // Each record is compared with the first, and columns that are not shotWide skip the loop.
        // Example: source_x values of 10.0, 10.0 and 10.5 stop the loop at row 2 and mark the
        // column red. A one-record shot never enters the loop, so its NaN is caught by the
        // self-comparison below.
        for (int r = 1; column.shotWide && r < rows && !varies; ++r)
            varies = !sameValue(record(r), record(0), column);
        // A record that equals itself only where it is not a NaN: the first one counts.
        varies = varies
                 || (column.shotWide && rows > 0 && !sameValue(record(0), record(0), column));
        for (int r = 0; r < rows; ++r) {
            auto *item = new QStandardItem(textOf(record(r), column));
            if (varies)
                item->setForeground(QBrush(QColor(255, 0, 0)));
            if (c == TimeColumn)
                item->setBackground(statusColor(qFromLittleEndian<qint32>(record(r) + StatusAt)));
            model->setItem(r, c, item);
        }
    }
    // The model is set on the view before the headers and widths, because the column widths apply
    // to the header sections of the model now shown.
    form.tableView->setModel(model.get());
    for (int c = 0; c < Columns; ++c) {
        model->setHorizontalHeaderItem(c, new QStandardItem(titles.at(c)));
        form.tableView->setColumnWidth(c, widths.at(c));
    }
}

ToolShotNavigation::Buttons fbTableDialogPrivate::buttons() const
{
    return {form.toStartButton, form.bulkDownButton, form.downButton,
            form.upButton,      form.bulkUpButton,   form.toEndButton};
}

void fbTableDialogPrivate::go(ToolShotNavigation::Step step)
{
    // The target comes from the combo's current index, the shot count and the fast step; the jump
    // rules are in ToolShotNavigation.
    const int target = ToolShotNavigation::target(step, form.ffidCombo->currentIndex(),
                                                  shots.size(), settings->fastStep);
    // setButton is called here as well, because QComboBox emits no change when the target equals
    // the current index, and then the combo slot does not run.
    q->setButton(target);
    form.ffidCombo->setCurrentIndex(target);
}

fbTableDialog::fbTableDialog(const PickTableSettings *settings, QVector<ffidIndex> shots,
                             QWidget *parent)
    : KvDialog(parent)
    , d(new fbTableDialogPrivate(this, settings, std::move(shots)))
{
    d->form.setupUi(this);
    // value(0) returns a default ffidIndex for an empty list; the header requires at least one
    // shot.
    d->first = d->shots.value(0).first;
    d->last = d->shots.value(0).last;
    d->initColumns();
    d->createModel(d->shownRows());
    d->initLabels();
    // The first item added shows the first shot.
    d->initFfidCombo();
}

fbTableDialog::~fbTableDialog()
{
    // The view goes after the model: it must not keep a deleted one.
    d->form.tableView->setModel(nullptr);
}

void fbTableDialog::setButton(int ffidIndex)
{
    ToolShotNavigation::setButtons(d->buttons(), ffidIndex, d->shots.size());
}

void fbTableDialog::on_ffidCombo_currentIndexChanged(int)
{
    if (d->shots.isEmpty())
        return;
    // qBound maps an index of -1, which the combo reports when it has no current item, to shot 0.
    const int index = qBound(0, d->form.ffidCombo->currentIndex(), d->shots.size() - 1);
    d->first = d->shots.at(index).first;
    d->last = d->shots.at(index).last;
    // The old model is held in previous until the slot returns, after fillTable has put the new
    // one on the view, so the view never points at a freed model.
    auto previous = std::move(d->model);
    d->createModel(d->shownRows());
    d->readShotRecords();
    d->fillTable();
    setButton(index);
    // A recordCount above shownRows means the shot was too large and the table is empty. For
    // example, a shot of 150000 records under a limit of 100000 rows shows no rows and gets this
    // warning.
    if (d->recordCount() > d->shownRows()) {
        KvMessageBox::warning(this, tr("Warning"),
                              tr("FFID %1 holds %L2 records, more than the table can show "
                                 "(%L3): its records are not shown.")
                                  .arg(d->shots.at(index).ffid)
                                  .arg(d->recordCount())
                                  .arg(ToolShotNavigation::maxRows(Columns)));
    }
}

// Each navigation slot only passes its Step to go.
void fbTableDialog::on_downButton_clicked()
{
    d->go(ToolShotNavigation::Down);
}

void fbTableDialog::on_upButton_clicked()
{
    d->go(ToolShotNavigation::Up);
}

void fbTableDialog::on_bulkUpButton_clicked()
{
    d->go(ToolShotNavigation::BulkUp);
}

void fbTableDialog::on_bulkDownButton_clicked()
{
    d->go(ToolShotNavigation::BulkDown);
}

void fbTableDialog::on_toStartButton_clicked()
{
    d->go(ToolShotNavigation::ToStart);
}

void fbTableDialog::on_toEndButton_clicked()
{
    d->go(ToolShotNavigation::ToEnd);
}
