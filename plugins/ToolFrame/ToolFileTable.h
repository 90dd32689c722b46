#ifndef TOOLFILETABLE_H
#define TOOLFILETABLE_H

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <functional>

class QHeaderView;
class QStandardItemModel;
class QWidget;

//! The file table of a tool dialog over the dialog's input list: one column titled by the
//! file kind, one row a path in list order, red rows for unusable inputs. Every refresh
//! builds a new model, so the view's own sorting never reorders the list; the header click
//! sorts the list itself (ToolFileList::sortClick). GUI thread only.
class ToolFileTable : public QObject
{
    Q_OBJECT

public:
    struct Look
    {
        //! Row height in pixels; 0 keeps the view's default.
        int rowHeight = 0;
        //! Long paths lose their start rather than their file name.
        bool elideLeft = false;
        //! Rows painted white and (240, 240, 240) in turn, in place of the view's own
        //! alternating colours.
        bool shadedRows = false;
    };

    //! Tells whether the input in row i is unusable (shown red).
    using RowCheck = std::function<bool(int row)>;

    //! \a paths is the dialog's input list, which outlives this object.
    ToolFileTable(QTableView *view, QStringList *paths, const Look &look, QObject *parent);
    ~ToolFileTable() override;

    //! createModel with \a title as the column's header, then fillTable: red rows where
    //! \a unusable says so. The result is hasInvalidFile.
    bool refresh(const QString &title, const RowCheck &unusable);
    bool hasInvalidFile() const { return m_hasInvalidFile; }

    QTableView *view() const { return m_view; }
    QHeaderView *header() const;
    QStandardItemModel *model() const { return m_model; }
    bool hasSelection() const;
    //! The texts of the selected rows' cells, in the selection's order.
    QStringList selectedTexts() const;

    //! Qt's multiple-file chooser over \a parent, caption "Add(multiSelect)", starting in
    //! \a folder; the chosen paths join the list (ToolFileList::add). The number added.
    int addFromChooser(QWidget *parent, const QString &folder, const QString &filter);
    //! Removes one entry for each selected row; false, changing nothing, without selection.
    bool removeSelected();
    //! One header click on the list, with its sort indicator; false on an empty list.
    bool sortClicked();
    int sortState() const { return m_sortState; }

signals:
    //! The selection changed; connected anew with each model.
    void selectionChanged();

private:
    void createModel(const QString &title);
    void fillTable(const RowCheck &unusable);

    // The view is the dialog's; it may go first when the dialog deletes its children.
    QPointer<QTableView> m_view;
    QStringList *m_paths;
    Look m_look;
    QStandardItemModel *m_model = nullptr;
    int m_sortState = 0;
    int m_indicatorSection = 0;
    Qt::SortOrder m_indicatorOrder = Qt::AscendingOrder;
    bool m_hasInvalidFile = false;
};

#endif
