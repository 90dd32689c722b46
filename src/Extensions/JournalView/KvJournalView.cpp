/*
 * Lists a project's log files in a tree, grouped by job, and shows the picked one in a text
 * browser. The private class builds the widgets and model at construction and fills the tree once
 * from the log subfolder. Picking a row copies its path into the filename field, and so does
 * dropping a file on the browser. Every change of that field reloads the browser with the file's
 * text.
 */
#include "KvJournalView.h"

#include "KvBaseUtil.h"
#include "ui_KvJournalView.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiMap>
#include <QStandardItemModel>

#include <algorithm>

class KvJournalView::KvJournalViewPrivate
{
public:
    KvJournalViewPrivate(KvJournalView *owner, const QString &path);
    ~KvJournalViewPrivate();

    void fillLogTree();
    //! The logs of the folder, by job: files whose base name has exactly three "_" parts.
    QMultiMap<QString, QString> collectLogFiles() const;

    KvJournalView *q;
    Ui_KvJournalView ui;
    QString logPath;
    QStandardItemModel *model;
};

// The folder that is read is the log subfolder of the given path.
KvJournalView::KvJournalViewPrivate::KvJournalViewPrivate(KvJournalView *owner,
                                                          const QString &path)
    : q(owner)
    , logPath(path + QStringLiteral("/log"))
    , model(new QStandardItemModel)
{
    qDebug().noquote() << QStringLiteral("log data path: ") + logPath;
    ui.setupUi(q);
    ui.logBrowser->setTextType(1);
    // A drop updates the filename field. The field's textChanged signal then reaches
    // on_filename_textChanged through the name-based connection that setupUi makes.
    QObject::connect(ui.logBrowser, &KvDropableTextEdit::fileChanged, ui.filename,
                     &QLineEdit::setText);
    QObject::connect(ui.logContainer, &QTreeView::clicked, q, &KvJournalView::slotItemSelected);
    ui.logContainer->setModel(model);
}

KvJournalView::KvJournalViewPrivate::~KvJournalViewPrivate()
{
    // The model was created without a parent, and setModel does not take ownership, so it is
    // deleted here.
    delete model;
}

QMultiMap<QString, QString> KvJournalView::KvJournalViewPrivate::collectLogFiles() const
{
    QMultiMap<QString, QString> logs;
    const QFileInfoList entries = QDir(logPath).entryInfoList(QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo &entry : entries) {
        // baseName stops at the first dot, and the key is the first "_" part: a file named
        // job_a_b.log goes under job. Names with two or four parts are skipped.
        const QStringList parts = entry.baseName().trimmed().split(QLatin1Char('_'));
        if (parts.size() == 3)
            logs.insert(parts.first(), entry.absoluteFilePath());
    }
    return logs;
}

void KvJournalView::KvJournalViewPrivate::fillLogTree()
{
    // clear also drops the header labels, so they are set again on every fill. With no logs, the
    // tree keeps only the headers.
    model->clear();
    model->setHorizontalHeaderLabels({KvJournalView::tr("Filename"), KvJournalView::tr("Date")});
    const QMultiMap<QString, QString> logs = collectLogFiles();
    if (logs.isEmpty())
        return;
    // uniqueKeys comes back sorted, so groups appear in job-name order, each listing its files
    // newest first.
    for (const QString &group : logs.uniqueKeys()) {
        auto *groupItem = new QStandardItem(group);
        model->appendRow(groupItem);
        QVector<QFileInfo> files;
        for (const QString &path : logs.values(group))
            files.append(QFileInfo(path));
        std::sort(files.begin(), files.end(), [](const QFileInfo &a, const QFileInfo &b) {
            return a.lastModified() > b.lastModified();
        });
        for (const QFileInfo &file : qAsConst(files)) {
            // The third column holds the full path, which slotItemSelected reads back.
            groupItem->appendRow({new QStandardItem(file.baseName()),
                                  new QStandardItem(file.lastModified().toString(
                                      QStringLiteral("yyyy.MM.dd-hh:mm:ss"))),
                                  new QStandardItem(file.absoluteFilePath())});
        }
    }
    ui.logContainer->expandAll();
    ui.logContainer->resizeColumnToContents(0);
    ui.logContainer->resizeColumnToContents(1);
}

KvJournalView::KvJournalView(const QString &path)
    : KvDialog(KvBaseUtil::topWidget())
    , d(new KvJournalViewPrivate(this, path))
{
    d->fillLogTree();
}

KvJournalView::~KvJournalView()
{
    delete d;
}

QString KvJournalView::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

// A path that cannot be opened, including one only partly typed, leaves the browser's current text
// as it was.
void KvJournalView::on_filename_textChanged(const QString &text)
{
    QFile file(text);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    d->ui.logBrowser->setPlainText(QString::fromLocal8Bit(file.readAll()));
}

void KvJournalView::slotItemSelected(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // Top-level rows hang under the invisible root. Group rows have only one column, so clicking
    // one finds no path item and changes nothing.
    QStandardItem *parent = index.parent().isValid() ? d->model->itemFromIndex(index.parent())
                                                     : d->model->invisibleRootItem();
    const QStandardItem *pathItem = parent ? parent->child(index.row(), 2) : nullptr;
    if (pathItem)
        d->ui.filename->setText(pathItem->text().trimmed());
}
