/*
 * Keeps a dialog record in step after its input list changed: the optional count is updated, the
 * compose hook rebuilds the derived lists and the show hook redraws. Any hook left empty is
 * skipped.
 */
#include "ToolListEdits.h"

#include "ToolFileList.h"
#include "ToolFileTable.h"

#include <QLineEdit>

ToolListEdits::ToolListEdits(ToolFileTable *table, QStringList *inputs, const Hooks &hooks)
    : m_table(table)
    , m_inputs(inputs)
    , m_hooks(hooks)
{
}

void ToolListEdits::added()
{
    if (m_hooks.count)
        *m_hooks.count = m_inputs->size();
    composeAndShow();
}

void ToolListEdits::removeRows(const QModelIndexList &rows, QLineEdit *countField)
{
    QStringList names;
    for (const QModelIndex &row : rows)
        names << row.data().toString();
    ToolFileList::removeFirst(*m_inputs, names);
    rowsRemoved(rows.size(), countField);
}

void ToolListEdits::rowsRemoved(int rows, QLineEdit *countField)
{
    // The count drops by the number of rows given, and countField is updated only when the record
    // has a count.
    if (m_hooks.count) {
        *m_hooks.count -= rows;
        if (countField)
            countField->setText(QString::number(*m_hooks.count));
    }
    composeAndShow();
}

void ToolListEdits::removed()
{
    composeAndShow();
}

void ToolListEdits::clear()
{
    m_inputs->clear();
    // The derived lists are emptied directly, so compose is not called and only show runs.
    for (QStringList *list : qAsConst(m_hooks.derived))
        list->clear();
    if (m_hooks.count)
        *m_hooks.count = 0;
    if (m_hooks.show)
        m_hooks.show();
}

void ToolListEdits::sort()
{
    if (m_table->sortClicked())
        composeAndShow();
}

QModelIndexList ToolListEdits::withoutRepeatedRows(const QModelIndexList &indexes)
{
    QModelIndexList kept;
    for (const QModelIndex &index : indexes) {
        // Only neighbours are compared: rows 1, 1, 2, 1 keep 1, 2, 1, so indexes of one row must
        // lie next to each other.
        if (kept.isEmpty() || kept.last().row() != index.row())
            kept << index;
    }
    return kept;
}

void ToolListEdits::composeAndShow()
{
    if (m_hooks.compose)
        m_hooks.compose();
    if (m_hooks.show)
        m_hooks.show();
}
