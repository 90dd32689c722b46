/*
 * Collects a block browser's spin boxes, table and menu actions by object name at construction, so
 * tests can reach them as plain fields.
 */
#include "KvTableBlockForm.h"

#include <QAbstractItemModel>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

KvTableBlockForm::KvTableBlockForm(const QWidget &dialog)
    : start(dialog.findChild<QSpinBox *>(QStringLiteral("sbStart")))
    , count(dialog.findChild<QSpinBox *>(QStringLiteral("sbCount")))
    , table(dialog.findChild<QTableView *>(QStringLiteral("tableView")))
    , items(dialog.findChild<QToolButton *>(QStringLiteral("toolButton"))->menu()->actions())
{
}

QList<int> shownColumns(const KvTableBlockForm &form)
{
    QList<int> shown;
    for (int c = 0; c < form.table->model()->columnCount(); ++c) {
        if (!form.table->isColumnHidden(c))
            shown << c;
    }
    return shown;
}
