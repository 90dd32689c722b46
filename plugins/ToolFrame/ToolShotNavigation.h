#ifndef TOOLSHOTNAVIGATION_H
#define TOOLSHOTNAVIGATION_H

#include <QString>
#include <QVector>

class QAbstractButton;
class QComboBox;

//! The shot row that the table browsers share: a combo box of every shot and six buttons
//! that step between shots. Each browser keeps its own texts, columns and colours.
namespace ToolShotNavigation {

enum Step { ToStart, BulkDown, Down, Up, BulkUp, ToEnd };

//! The six buttons, left to right.
struct Buttons
{
    QAbstractButton *toStart = nullptr;
    QAbstractButton *bulkDown = nullptr;
    QAbstractButton *down = nullptr;
    QAbstractButton *up = nullptr;
    QAbstractButton *bulkUp = nullptr;
    QAbstractButton *toEnd = nullptr;
};

//! Decimal digits of \a count (1 for 0 to 9).
int digits(int count);

//! "%1 > %2": the 1-based shot number and the FFID, each right-aligned with blanks to
//! \a width; a longer number is not cut.
QString itemText(int ordinal, qint32 ffid, int width);

//! At most 30 visible items in a pop-up list that scrolls, then one item a shot. Adding the
//! first item to an empty combo box makes it current, which announces index 0.
void fillCombo(QComboBox *combo, const QVector<qint32> &ffids);

//! The shot that \a step leads to from \a current, clamped to 0 and count - 1.
int target(Step step, int current, int count, int fastStep);

//! The first shot disables the three backward buttons, the last one the three forward
//! buttons, a single shot all six.
void setButtons(const Buttons &buttons, int index, int count);

//! The most rows a shot table of \a columns columns can hold: its item model keeps one item
//! pointer a cell in a single Qt container, which holds at most 2 GiB.
qint64 maxRows(int columns);

} // namespace ToolShotNavigation

#endif
