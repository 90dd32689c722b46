/*
 * Shows the dialog's path list in a one-column table and turns chooser results, removals and
 * header clicks into changes of that list. refresh builds a fresh model from the list each time,
 * so the view's own sorting only reorders a copy. The list's own sort state lives in m_sortState,
 * and its header indicator in m_indicatorSection and m_indicatorOrder, which carry over from model
 * to model. Add, remove and sort change only the list; the caller refreshes to show the result.
 */
#include "ToolFileTable.h"

#include "KvFileDialog.h"
#include "ToolFileList.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTableView>

ToolFileTable::ToolFileTable(QTableView *view, QStringList *paths, const Look &look,
                             QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_paths(paths)
    , m_look(look)
{
}

ToolFileTable::~ToolFileTable()
{
    // The view may outlive this object for a moment; it must not keep a freed model.
    if (m_view && m_view->model() == m_model)
        m_view->setModel(nullptr);
    // m_model is owned here and is deleted even when the view is already gone; on a table never
    // refreshed it is null and nothing happens.
    delete m_model;
}

bool ToolFileTable::refresh(const QString &title, const RowCheck &unusable)
{
    createModel(title);
    fillTable(unusable);
    return m_hasInvalidFile;
}

QHeaderView *ToolFileTable::header() const
{
    return m_view->horizontalHeader();
}

bool ToolFileTable::hasSelection() const
{
    const QItemSelectionModel *selection = m_view->selectionModel();
    return selection && selection->hasSelection();
}

QStringList ToolFileTable::selectedTexts() const
{
    QStringList texts;
    if (!hasSelection())
        return texts;
    // selectedRows(0) gives one index per fully selected row, so each row gives one text, taken
    // from its only column.
    for (const QModelIndex &index : m_view->selectionModel()->selectedRows(0))
        texts.append(index.data().toString());
    return texts;
}

int ToolFileTable::addFromChooser(QWidget *parent, const QString &folder, const QString &filter)
{
    const QStringList chosen =
        KvFileDialog::getOpenFileNames(parent, tr("Add(multiSelect)"), folder, filter);
    return ToolFileList::add(*m_paths, chosen);
}

bool ToolFileTable::removeSelected()
{
    if (!hasSelection())
        return false;
    ToolFileList::removeFirst(*m_paths, selectedTexts());
    return true;
}

bool ToolFileTable::sortClicked()
{
    // The header flips its indicator on every click before it says so; only the list's
    // own sort may change it.
    const bool sorted = ToolFileList::sortClick(*m_paths, m_sortState);
    if (sorted) {
        m_indicatorSection = 0;
        m_indicatorOrder = m_sortState == 1 ? Qt::AscendingOrder : Qt::DescendingOrder;
    }
    // This runs on every click, so on an empty list the indicator the list last had is put back,
    // undoing the header's own flip.
    header()->setSortIndicator(m_indicatorSection, m_indicatorOrder);
    return sorted;
}

void ToolFileTable::createModel(const QString &title)
{
    auto *model = new QStandardItemModel(0, 1);
    model->setHorizontalHeaderItem(0, new QStandardItem(title));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only the first model takes the header's current indicator as its starting state; later
    // models keep the one the list's sort set.
    if (!m_model) {
        m_indicatorSection = header()->sortIndicatorSection();
        m_indicatorOrder = header()->sortIndicatorOrder();
    }
    // The view gets the new model before the old one is deleted, so it never holds a freed model.
    m_view->setModel(model);
    delete m_model;
    m_model = model;
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    header()->setSortIndicatorShown(true);
    // The indicator belongs to the list's own sort; a new model must not reset it.
    header()->setSortIndicator(m_indicatorSection, m_indicatorOrder);
    m_view->setSortingEnabled(true);
    if (m_look.rowHeight > 0)
        m_view->verticalHeader()->setDefaultSectionSize(m_look.rowHeight);
    if (m_look.elideLeft)
        m_view->setTextElideMode(Qt::ElideLeft);
    // Each new model comes with a new selection model, so the forwarding is connected again on
    // every refresh.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ToolFileTable::selectionChanged);
}

void ToolFileTable::fillTable(const RowCheck &unusable)
{
    m_hasInvalidFile = false;
    for (int row = 0; row < m_paths->size(); ++row) {
        auto *item = new QStandardItem(m_paths->at(row));
        if (m_look.shadedRows)
            item->setBackground(row % 2 == 0 ? QColor(Qt::white) : QColor(240, 240, 240));
        // An empty check marks no row as unusable, which leaves m_hasInvalidFile false.
        if (unusable && unusable(row)) {
            item->setForeground(QBrush(QColor(255, 0, 0), Qt::SolidPattern));
            m_hasInvalidFile = true;
        }
        m_model->setItem(row, 0, item);
    }
    // The view's alternating colours are off when rows carry their own shading, and on otherwise.
    m_view->setAlternatingRowColors(!m_look.shadedRows);
}
