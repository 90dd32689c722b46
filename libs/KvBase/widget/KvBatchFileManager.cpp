/*
 * Keeps the file list in a standard item model: column 0 holds each full name under a private role
 * and shows it whole or as a bare file name. Rows come from a list file named in the line edit,
 * from the file dialog or from setTargetInfo, mostly by way of setRows, which rebuilds the model.
 * Each row insertion or removal updates the count and emits targetFilesChanged. A file counts as a
 * list file only when its first line has an accepted suffix. Saving commits the file only when the
 * stream wrote without error.
 */
#include "KvBatchFileManager.h"
#include "ui_KvBatchFileManager.h"

#include "KvBaseUtilLog.h"
#include "KvFileDialog.h"
#include "KvMessageBox.h"
#include "KvProjectManager.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTextCodec>
#include <QTextStream>

#include <algorithm>

namespace {

// Holds a row's full file name, kept even while the shown text is only the file name.
const int FullNameRole = Qt::UserRole + 1;

QString withTextSuffix(const QString &name)
{
    // "a.TXT" is kept, "list" becomes "list.txt" and "a.dat" becomes "a.dat.txt".
    if (QFileInfo(name).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
        return name;
    return name + QStringLiteral(".txt");
}

} // namespace

class KvBatchFileManagerPrivate
{
public:
    explicit KvBatchFileManagerPrivate(KvBatchFileManager *owner)
        : q(owner)
    {
    }

    bool accepts(const QString &name) const;
    bool isListFile(const QString &name) const;
    QStringList readListFile(const QString &name) const;
    void load(const QString &name);
    void setRows(const QStringList &names);
    void refreshRows();
    void addFiles();
    void deleteSelected();
    void write(const QString &name);
    QString dataPath() const { return KvProjectManager::instance().define().data_path; }

    KvBatchFileManager *q;
    Ui::KvBatchFileManager form;
    QStandardItemModel model;
    QString typeName;
    QStringList suffixes;
    bool fullPath = true;
};

bool KvBatchFileManagerPrivate::accepts(const QString &name) const
{
    // Compares the part after the last dot, ignoring case: with suffixes {"sgy","segy"},
    // "line1.SGY" is accepted and "line1.sgy.bak" is not.
    return suffixes.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive);
}

bool KvBatchFileManagerPrivate::isListFile(const QString &name) const
{
    QFile file(name);
    if (name.isEmpty() || !file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    stream.setCodec(QTextCodec::codecForLocale());
    // Only the first line decides; later lines are filtered as they are read.
    return accepts(stream.readLine().trimmed());
}

QStringList KvBatchFileManagerPrivate::readListFile(const QString &name) const
{
    QStringList names;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    QTextStream stream(&file);
    stream.setCodec(QTextCodec::codecForLocale());
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        // Lines with another suffix, or naming no existing regular file, are skipped silently.
        if (accepts(line) && QFileInfo(line).isFile())
            names << line;
    }
    return names;
}

void KvBatchFileManagerPrivate::load(const QString &name)
{
    if (name.isEmpty())
        return;
    // A name that is no list file leaves the rows as they were.
    if (!isListFile(name)) {
        KvMessageBox::warning(q, KvBatchFileManager::tr("Warning"),
                              KvBatchFileManager::tr("%1 is invalid file!").arg(name),
                              QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    setRows(readListFile(name));
}

void KvBatchFileManagerPrivate::setRows(const QStringList &names)
{
    // Replaces every row; each append below emits rowsInserted and so the changed signal, once per
    // row.
    model.removeRows(0, model.rowCount());
    for (const QString &name : names) {
        auto *item = new QStandardItem;
        item->setData(name, FullNameRole);
        model.appendRow(item);
    }
    refreshRows();
}

void KvBatchFileManagerPrivate::refreshRows()
{
    for (int row = 0; row < model.rowCount(); ++row) {
        QStandardItem *item = model.item(row, 0);
        const QString name = item->data(FullNameRole).toString();
        item->setText(fullPath ? name : QFileInfo(name).fileName());
        item->setEditable(fullPath);
    }
}

void KvBatchFileManagerPrivate::addFiles()
{
    QString patterns;
    for (const QString &suffix : qAsConst(suffixes))
        patterns += QStringLiteral("*.%1 ").arg(suffix);
    // Drops the trailing space, so {"sgy","segy"} gives "*.sgy *.segy"; with no suffixes the
    // filter falls back to every file.
    patterns.chop(1);
    if (patterns.isEmpty())
        patterns = QStringLiteral("*");
    const QString filter =
        KvBatchFileManager::tr("%1 Files").arg(typeName) + QStringLiteral(" (%1)").arg(patterns);
    const QStringList chosen = KvFileDialog::getOpenFileNames(
        q, KvBatchFileManager::tr("Add %1 File").arg(typeName), dataPath(), filter);
    // Chosen files are appended after the current rows by rebuilding the whole list; duplicates
    // are kept.
    if (!chosen.isEmpty())
        setRows(q->targetFiles() + chosen);
}

void KvBatchFileManagerPrivate::deleteSelected()
{
    QList<int> rows;
    const QModelIndexList selected = form.fileList->selectionModel()->selectedRows(0);
    for (const QModelIndex &index : selected)
        rows << index.row();
    // Rows are sorted, made unique and removed from the highest down, so a removal never shifts an
    // index still to come: for rows 2 and 5, row 5 goes first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto row = rows.crbegin(); row != rows.crend(); ++row)
        model.removeRow(*row);
}

void KvBatchFileManagerPrivate::write(const QString &name)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // stream leaves the old list file as it was.
    QSaveFile file(name);
    if (file.open(QIODevice::WriteOnly)) {
        QTextStream stream(&file);
        stream.setCodec(QTextCodec::codecForLocale());
        stream << q->targetFiles().join(KvBaseUtil::endline());
        stream.flush();
        if (stream.status() == QTextStream::Ok)
            file.commit();
        else
            file.cancelWriting();
    }
    // Setting a different name fires textChanged while the edit is unmodified, which reloads the
    // rows from the file just written.
    if (form.txtInput->text() != name)
        form.txtInput->setText(name);
}

KvBatchFileManager::KvBatchFileManager(QWidget *parent)
    : QWidget(parent)
    , d(new KvBatchFileManagerPrivate(this))
{
    d->form.setupUi(this);
    d->form.fileList->setModel(&d->model);
    d->model.setColumnCount(2);
    d->form.fileList->hideColumn(1);
    connect(&d->model, &QAbstractItemModel::rowsInserted, this,
            &KvBatchFileManager::slotModelChanged);
    connect(&d->model, &QAbstractItemModel::rowsInserted, d->form.fileList,
            &QAbstractItemView::scrollToBottom);
    connect(&d->model, &QAbstractItemModel::rowsRemoved, this,
            &KvBatchFileManager::slotModelChanged);
    connect(d->form.fileList->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &KvBatchFileManager::slotModelChanged);
    // A typed name is judged once the typing is done, not at every key.
    connect(d->form.txtInput, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires when focus leaves with no edit. The modified flag limits
        // loading to real typing and is reset, so the next finish is judged afresh.
        if (!d->form.txtInput->isModified())
            return;
        d->form.txtInput->setModified(false);
        d->load(d->form.txtInput->text());
    });
}

KvBatchFileManager::~KvBatchFileManager()
{
    // The model lives in d, which is destroyed before the base QWidget deletes the view, so the
    // view is detached from it first.
    d->form.fileList->setModel(nullptr);
}

void KvBatchFileManager::setTargetInfo(const QString &typeName, const QStringList &suffixes,
                                       const QString &listFile, const QStringList &files)
{
    d->form.captionLabel->setText(tr("%1 List File").arg(typeName) + QStringLiteral(":"));
    d->typeName = typeName;
    d->suffixes = suffixes;
    d->model.setHorizontalHeaderLabels({tr("%1 File List").arg(typeName)});
    d->form.fileList->installEventFilter(this);
    // A valid list file goes into the line edit, whose textChanged loads it; \a files are then
    // ignored.
    if (!listFile.isEmpty() && d->isListFile(listFile))
        d->form.txtInput->setText(listFile);
    else
        d->setRows(files);
}

QStringList KvBatchFileManager::targetFiles() const
{
    QStringList names;
    for (int row = 0; row < d->model.rowCount(); ++row)
        names << d->model.item(row, 0)->data(FullNameRole).toString();
    return names;
}

QStringList KvBatchFileManager::fileList() const
{
    return targetFiles();
}

QString KvBatchFileManager::listFile() const
{
    return d->form.txtInput->text().trimmed();
}

bool KvBatchFileManager::eventFilter(QObject *watched, QEvent *event)
{
    // Handles only context-menu events on the list: the menu runs modally at the cursor and the
    // event is consumed.
    if (watched != d->form.fileList || event->type() != QEvent::ContextMenu)
        return QWidget::eventFilter(watched, event);
    QMenu menu(this);
    menu.addAction(tr("Add"), this, [this] { d->addFiles(); });
    menu.addAction(tr("Delete"), this, [this] { d->deleteSelected(); });
    menu.addSeparator();
    QAction *fullPaths = menu.addAction(tr("Full Paths"));
    fullPaths->setCheckable(true);
    fullPaths->setChecked(d->fullPath);
    connect(fullPaths, &QAction::toggled, this, &KvBatchFileManager::slotFullPathToggle);
    menu.exec(static_cast<QContextMenuEvent *>(event)->globalPos());
    return true;
}

void KvBatchFileManager::on_btnInput_clicked()
{
    const QString name = KvFileDialog::getOpenFileName(
        this, tr("Select %1 List File").arg(d->typeName), d->dataPath(),
        tr("Text files (*.txt)"));
    if (name.isEmpty())
        return;
    // Picking the name already shown would not change the text or fire textChanged, so it is
    // loaded directly.
    if (name == d->form.txtInput->text())
        d->load(name);
    else
        d->form.txtInput->setText(name);
}

void KvBatchFileManager::on_addBtn_clicked()
{
    d->addFiles();
}

void KvBatchFileManager::on_delBtn_clicked()
{
    d->deleteSelected();
}

void KvBatchFileManager::on_clsBtn_clicked()
{
    // Clearing the text fires textChanged with an empty name, which load ignores.
    d->model.removeRows(0, d->model.rowCount());
    d->form.txtInput->clear();
}

void KvBatchFileManager::on_saveBtn_clicked()
{
    if (listFile().isEmpty()) {
        on_saveAsBtn_clicked();
        return;
    }
    // Saving in place writes only over a file that is already a list file; otherwise nothing is
    // written.
    const QString name = withTextSuffix(listFile());
    if (d->isListFile(name))
        d->write(name);
}

void KvBatchFileManager::on_saveAsBtn_clicked()
{
    const QString name = KvFileDialog::getSaveFileName(this, tr("Save File As"), d->dataPath(),
                                                       tr("Text Files (*.txt)"));
    if (!name.isEmpty())
        d->write(withTextSuffix(name));
}

void KvBatchFileManager::on_txtInput_textChanged(const QString &text)
{
    // Typing is judged when it is finished (see the constructor); names set by the widget
    // itself load at once.
    if (d->form.txtInput->isModified())
        return;
    d->load(text);
}

void KvBatchFileManager::slotModelChanged()
{
    d->form.total->setValue(d->model.rowCount());
    emit targetFilesChanged();
}

void KvBatchFileManager::slotFullPathToggle(bool on)
{
    d->fullPath = on;
    d->refreshRows();
}
