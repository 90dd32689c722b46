#ifndef KVTABLEBLOCKFORM_H
#define KVTABLEBLOCKFORM_H

#include <QList>

class QAction;
class QSpinBox;
class QTableView;
class QWidget;

//! The widgets of a dialog that shows a file one block of rows at a time, found by the
//! object names both table browsers of the modules give them: the boxes "sbStart" and
//! "sbCount", the table "tableView", and the entries of the "Items to Display" menu of
//! "toolButton" (a column each, a separator, "Select All" and "Deselect All").
struct KvTableBlockForm
{
    explicit KvTableBlockForm(const QWidget &dialog);

    QSpinBox *start = nullptr;
    QSpinBox *count = nullptr;
    QTableView *table = nullptr;
    QList<QAction *> items;
};

//! The columns of the form's table that are not hidden, ascending.
QList<int> shownColumns(const KvTableBlockForm &form);

#endif
