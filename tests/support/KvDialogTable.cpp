/*
 * Reads and drives a dialog's QTableView through its model and selection model. It reads the texts
 * and foreground brushes of column 0, selects rows by number, and sends a real mouse click to the
 * header. buttons() sums up enabled states in a short string, and isPink() compares a style sheet.
 */
#include "KvDialogTable.h"

#include <QBrush>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

bool isRed(const QModelIndex &index)
{
    // Only a solid brush of exactly (255, 0, 0) counts. A row with no ForegroundRole yields a
    // default QBrush with no pattern, so it is never red.
    const QBrush brush = index.data(Qt::ForegroundRole).value<QBrush>();
    return brush.style() == Qt::SolidPattern && brush.color() == QColor(255, 0, 0);
}

} // namespace

QStringList KvDialogTable::rowTexts(const QTableView *view)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, 0).data().toString();
    return texts;
}

QList<int> KvDialogTable::redRows(const QTableView *view)
{
    QList<int> rows;
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (isRed(view->model()->index(row, 0)))
            rows << row;
    }
    return rows;
}

QStringList KvDialogTable::redTexts(const QTableView *view)
{
    QStringList texts;
    for (int row : redRows(view))
        texts << view->model()->index(row, 0).data().toString();
    return texts;
}

void KvDialogTable::selectRows(QTableView *view, const QStringList &rows)
{
    for (const QString &row : rows) {
        // Select with Rows keeps earlier selections and marks whole rows; a text that is not a
        // number gives toInt() 0 and selects row 0.
        view->selectionModel()->select(view->model()->index(row.toInt(), 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void KvDialogTable::clickHeader(QTableView *view)
{
    QHeaderView *header = view->horizontalHeader();
    // The click lands 10 pixels into section 0, at half the header's height, in the header
    // viewport's coordinates.
    const QPoint point(header->sectionViewportPosition(0) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, point);
}

QString KvDialogTable::buttons(const QWidget *dialog, std::initializer_list<const char *> names)
{
    QString states;
    for (const char *name : names) {
        // Each name adds two characters, its first character and the enabled digit, in the order
        // the names are given.
        states += QLatin1Char(name[0]);
        states += child<QPushButton>(dialog, name)->isEnabled() ? QLatin1Char('1')
                                                                : QLatin1Char('0');
    }
    return states;
}

bool KvDialogTable::isPink(const QWidget *widget)
{
    // The style sheet must equal this text exactly; any extra rule makes the widget read as not
    // pink.
    return widget->styleSheet() == QLatin1String("background-color: pink");
}
