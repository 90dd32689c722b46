/*
 * Lists the user's projects and shows the chosen one's folder and description. In open mode the
 * fields are read-only and a double click accepts. In manage mode the fields can be written back
 * with Update, and projects can be marked for deletion. Delete only moves names into the staged
 * list and out of the view; the rows leave the database in accept, so a rejected dialog deletes
 * nothing. slotSelectionChanged reloads the shown record, and checkFolder and checkModified keep
 * OK and Update in step with the fields.
 */
#include "KvProjectManageDlg.h"

#include "KvBaseUtil.h"
#include "KvDataFolder.h"
#include "KvFileDialog.h"
#include "KvMessageBox.h"
#include "KvProjectDefine.h"
#include "KvProjectDefineNode.h"
#include "KvProjectManager.h"
#include "ProjectNameDelegate.h"
#include "ui_KvProjectManageDlg.h"

#include <QDir>
#include <QStringListModel>

#include <algorithm>

namespace {

void setTextColor(QWidget *field, const QColor &color)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, color);
    field->setPalette(palette);
}

bool projectExists(int id)
{
    // Reads the projects afresh, so the result reflects what the database holds after a delete.
    const QVector<KvProjectDefine> projects = KvProjectDefineNode().projects();
    return std::any_of(projects.cbegin(), projects.cend(),
                       [id](const KvProjectDefine &project) { return project.id == id; });
}

} // namespace

class KvProjectManageDlgPrivate
{
public:
    KvProjectManageDlgPrivate(KvProjectManageDlg *owner, int mode)
        : q(owner)
        , mode(mode)
    {
    }

    void setUpMode();
    //! The user's projects in the database's order, without the open one and the marked.
    void loadList();
    void checkFolder();
    void checkModified();
    //! Deletes the marked projects; the names of those still there afterwards.
    QStringList deleteStaged();
    void warn(const QString &title, const QString &text);

    KvProjectManageDlg *q;
    Ui::KvProjectManageDlg ui;
    const int mode;
    QStringListModel model;
    KvProjectDefine define;
    QStringList staged;
};

void KvProjectManageDlgPrivate::setUpMode()
{
    // The list's box takes what the information box leaves, but never less than its own
    // content, the Delete button in whatever font the system gives it.
    ui.groupBox->setMinimumWidth(ui.groupBox->minimumSizeHint().width());
    if (mode != KvProjectManageDlg::OpenMode)
        return;
    ui.deleteWidget->hide();
    ui.updateWidget->hide();
    ui.btnFileSelect->hide();
    ui.dataPath->setReadOnly(true);
    ui.description->setReadOnly(true);
}

void KvProjectManageDlgPrivate::loadList()
{
    // The open project never appears here, so it cannot be marked or shown for editing.
    const QString open = KvProjectManager::instance().define().name;
    QStringList names;
    for (const KvProjectDefine &project : KvProjectDefineNode().projects()) {
        if (project.name != open && !staged.contains(project.name))
            names << project.name;
    }
    model.setStringList(names);
}

void KvProjectManageDlgPrivate::checkFolder()
{
    const bool exists = KvDataFolder::exists(ui.dataPath->text());
    setTextColor(ui.dataPath, exists ? Qt::black : Qt::red);
    // Marked projects can be deleted whatever the shown project's folder.
    const bool deleting = mode == KvProjectManageDlg::ManageMode && !staged.isEmpty();
    ui.btnOk->setEnabled(exists || deleting);
    checkModified();
}

void KvProjectManageDlgPrivate::checkModified()
{
    // Compares the fields as shown with the record as last loaded or updated.
    const bool same = ui.dataPath->text() == define.data_path
                      && ui.description->toPlainText() == define.description;
    // Without a shown project there is no row that Update could write.
    ui.btnUpdate->setEnabled(define.isValid() && !same);
}

QStringList KvProjectManageDlgPrivate::deleteStaged()
{
    QStringList failed;
    KvProjectDefineNode node;
    for (const QString &name : qAsConst(staged)) {
        // A name with no project (an id below zero) is already gone and does not count as a
        // failure.
        const KvProjectDefine project = node.projectByName(name);
        if (project.id < 0)
            continue;
        // A statement that ran may still have matched no row: the project must be gone.
        if (!node.removeProject(project) || projectExists(project.id))
            failed << name;
        KvBaseUtil::clearAllProjectValues(project.id);
    }
    return failed;
}

void KvProjectManageDlgPrivate::warn(const QString &title, const QString &text)
{
    KvMessageBox::warning(q, title, text, QMessageBox::Ok, QMessageBox::Ok);
}

KvProjectManageDlg::KvProjectManageDlg(int mode, QWidget *parent)
    : KvDialog(parent)
    , d(new KvProjectManageDlgPrivate(this, mode))
{
    d->ui.setupUi(this);
    d->setUpMode();
    // The view makes its selection model in setModel, so the connection below has to come after
    // it.
    d->ui.projectList->setModel(&d->model);
    // The delegate is parented to the dialog, which deletes it.
    d->ui.projectList->setItemDelegate(new ProjectNameDelegate(this));
    connect(d->ui.projectList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &KvProjectManageDlg::slotSelectionChanged);
    if (mode == OpenMode)
        setWindowTitle(tr("Open Project"));
    d->loadList();
    d->checkModified();
}

KvProjectManageDlg::~KvProjectManageDlg() = default;

const KvProjectDefine &KvProjectManageDlg::define() const
{
    return d->define;
}

void KvProjectManageDlg::accept()
{
    if (d->mode == ManageMode && !d->staged.isEmpty()) {
        const QStringList failed = d->deleteStaged();
        // Cleared before any reload, so projects that failed to go show up in the list again.
        d->staged.clear();
        if (!failed.isEmpty()) {
            // The shown project may be one that went.
            d->loadList();
            // An invalid index empties the fields and the record, which also disables Update.
            slotSelectionChanged(QModelIndex(), QModelIndex());
            d->warn(tr("Delete Project"),
                    tr("Cannot delete %1!").arg(failed.join(QStringLiteral(", "))));
            return;
        }
    }
    KvDialog::accept();
}

QString KvProjectManageDlg::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void KvProjectManageDlg::on_btnFileSelect_clicked(bool)
{
    const QString folder = KvFileDialog::getExistingDirectory(
        this, tr("Select Folder."), KvProjectManager::instance().define().data_path);
    // The folder dialog starts in the open project's folder.
    if (!folder.isEmpty() && QDir(folder).exists())
        d->ui.dataPath->setText(QDir::fromNativeSeparators(folder));
}

void KvProjectManageDlg::on_btnDelete_clicked(bool)
{
    // Names are staged in descending row order; the model itself changes only after the loop, and
    // by name.
    QModelIndexList rows = d->ui.projectList->selectionModel()->selectedRows(0);
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) {
        return a.row() > b.row();
    });
    const QString open = KvProjectManager::instance().define().name;
    for (const QModelIndex &row : qAsConst(rows)) {
        const QString name = d->model.data(row, Qt::DisplayRole).toString();
        // The open project is refused with a warning and stays in the list.
        if (!open.isEmpty() && name == open) {
            d->warn(tr("Delete Project"), tr("Cannot delete %1, it is being opened!").arg(open));
            continue;
        }
        d->staged << name;
    }
    QStringList names = d->model.stringList();
    // Every staged name leaves the view, including any marked in an earlier click.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [this](const QString &name) { return d->staged.contains(name); }),
                names.end());
    d->model.setStringList(names);
    // checkFolder enables OK once anything is staged, whatever folder is shown.
    d->checkFolder();
}

void KvProjectManageDlg::on_btnUpdate_clicked(bool)
{
    const QString folder = d->ui.dataPath->text().trimmed();
    const QString description = d->ui.description->toPlainText().trimmed();
    // Only a shown project with a changed folder or description is written. The folder is stored
    // in its cleaned form, and the record keeps its old values when the update fails.
    if (d->define.isValid()
        && (folder != d->define.data_path || description != d->define.description)) {
        KvProjectDefine changed = d->define;
        changed.data_path = KvDataFolder::clean(folder);
        changed.description = description;
        if (KvProjectDefineNode().updateProject(changed))
            d->define = changed;
        else
            d->warn(tr("Update Project"), tr("Cannot update %1!").arg(changed.name));
    }
    // Runs after either outcome, so Update reflects the record now held.
    d->checkModified();
}

void KvProjectManageDlg::on_description_textChanged()
{
    d->checkModified();
}

void KvProjectManageDlg::on_dataPath_textChanged(const QString &)
{
    d->checkFolder();
}

void KvProjectManageDlg::on_projectList_doubleClicked(const QModelIndex &index)
{
    if (d->mode != OpenMode || !index.isValid())
        return;
    // Making the row current fires slotSelectionChanged first, so the folder tested below is that
    // project's.
    if (d->ui.projectList->currentIndex() != index)
        d->ui.projectList->setCurrentIndex(index);
    // A missing folder keeps the dialog open with a warning.
    if (!KvDataFolder::exists(d->ui.dataPath->text())) {
        d->warn(tr("Warning"),
                tr("The data folder does not exist, the project cannot be opened."));
        return;
    }
    KvDialog::accept();
}

void KvProjectManageDlg::slotSelectionChanged(const QModelIndex &current, const QModelIndex &)
{
    // A reset or empty row leaves an empty name, and so an invalid record.
    const QString name = current.isValid() ? d->model.data(current).toString() : QString();
    d->define = KvProjectDefine();
    d->ui.dataPath->clear();
    d->ui.description->clear();
    if (!name.isEmpty()) {
        // projectByName fills the record from the database, id included, which Update later needs.
        d->define = KvProjectDefineNode().projectByName(name);
        d->ui.dataPath->setText(d->define.data_path);
        d->ui.description->setPlainText(d->define.description);
    }
    // An unchanged text sends no signal, so the checks run here for the new record too.
    d->checkFolder();
}
