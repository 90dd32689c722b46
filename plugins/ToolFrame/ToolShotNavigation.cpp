/*
 * Serves the shot row shared by the table browsers: combo texts and filling, the index each step
 * button leads to, button enabling, and the row limit of a shot table. The functions keep no
 * state; the browser owns the combo box and the buttons and passes them in.
 */
#include "ToolShotNavigation.h"

#include <QAbstractButton>
#include <QComboBox>

#include <limits>

namespace {

const int VisibleItems = 30;

} // namespace

int ToolShotNavigation::digits(int count)
{
    return QString::number(count).size();
}

QString ToolShotNavigation::itemText(int ordinal, qint32 ffid, int width)
{
    // Example: ordinal 7, FFID 1203 and width 3 give "  7 > 1203".
    return QStringLiteral("%1 > %2").arg(ordinal, width).arg(ffid, width);
}

void ToolShotNavigation::fillCombo(QComboBox *combo, const QVector<qint32> &ffids)
{
    combo->setMaxVisibleItems(VisibleItems);
    // Without it the style shows every item at once and ignores the limit.
    combo->setStyleSheet(QStringLiteral("combobox-popup:0;"));
    // The width comes from the shot count, so every ordinal lines up; FFIDs are padded to the same
    // width.
    const int width = digits(ffids.size());
    for (int i = 0; i < ffids.size(); ++i)
        combo->addItem(itemText(i + 1, ffids.at(i), width));
}

int ToolShotNavigation::target(Step step, int current, int count, int fastStep)
{
    // With count 0, last is 0, so every step leads to 0. Example: current 5, count 8, fastStep 10:
    // BulkUp gives min(15, 7) = 7 and BulkDown gives max(-5, 0) = 0.
    const int last = qMax(count - 1, 0);
    switch (step) {
    case ToStart:
        return 0;
    case BulkDown:
        return qMax(current - fastStep, 0);
    case Down:
        return qMax(current - 1, 0);
    case Up:
        return qMin(current + 1, last);
    case BulkUp:
        return qMin(current + fastStep, last);
    case ToEnd:
        break;
    }
    // ToEnd, and any value outside the enum, falls out of the switch to last.
    return last;
}

void ToolShotNavigation::setButtons(const Buttons &buttons, int index, int count)
{
    // Index 0 of 5 gives backward false and forward true; with count 1 both are false.
    const bool backward = index != 0 && count > 1;
    const bool forward = index != count - 1 && count > 1;
    for (QAbstractButton *button : {buttons.toStart, buttons.bulkDown, buttons.down})
        button->setEnabled(backward);
    for (QAbstractButton *button : {buttons.up, buttons.bulkUp, buttons.toEnd})
        button->setEnabled(forward);
}

qint64 ToolShotNavigation::maxRows(int columns)
{
    // What the container's own header takes is left aside.
    const qint64 pointers = (qint64(std::numeric_limits<int>::max()) - 64) / qint64(sizeof(void *));
    return columns > 0 ? pointers / columns : 0;
}
