/*
 * Shows a window of records from a first-break file in a table. The start, count and shown columns
 * are kept in a KvTableBlock, restored when the dialog is built and saved when its private part is
 * destroyed. Changing the file name points the parser at the new file and reloads. Editing the
 * start or count reloads only when the value differs from the block's own. loadBlock bounds the
 * block by the file's record count, turns the 1-based start into the parser's 0-based index, hands
 * the rows to the model and then reapplies the shown columns.
 */
#include "KvFBFileBrowser.h"
#include "ui_KvFBFileBrowser.h"

#include "KvFBFileParser.h"
#include "KvFBTableModel.h"
#include "KvFileDialog.h"
#include "KvProjectManager.h"
#include "KvTableBlock.h"

namespace {

const QString StartKey = QStringLiteral("FBFileBrowser_displayStart");
const QString CountKey = QStringLiteral("FBFileBrowser_displayCount");
const QString ListKey = QStringLiteral("FBFileBrowser_displayList");

const int DefaultStart = 1;
const int DefaultCount = 100;
//! FB_no, ffid, channel, g_stat and trace_no.
const quint32 DefaultList = 0x18007;

} // namespace

class KvFBFileBrowserPrivate
{
public:
    explicit KvFBFileBrowserPrivate(KvFBFileBrowser *owner);
    ~KvFBFileBrowserPrivate();

    void restoreSettings();
    void saveSettings();
    void loadBlock();
    void updateColumns();

    KvFBFileBrowser *q;
    Ui_KvFBFileBrowser ui;
    KvFBTableModel model;
    //! The records last loaded and the columns shown.
    KvTableBlock block;
    QScopedPointer<KvFBFileParser> parser;
};

// The parser starts with an empty name; the first change of the file box's text gives it the real
// file.
KvFBFileBrowserPrivate::KvFBFileBrowserPrivate(KvFBFileBrowser *owner)
    : q(owner)
    , block(StartKey, CountKey, ListKey)
    , parser(new KvFBFileParser(QString()))
{
    // setupUi creates tableView, so it must run before the view gets its model.
    ui.setupUi(owner);
    ui.tableView->setModel(&model);
}

KvFBFileBrowserPrivate::~KvFBFileBrowserPrivate()
{
    // Runs in the destructor body, while ui and block are still alive.
    saveSettings();
}

void KvFBFileBrowserPrivate::restoreSettings()
{
    // Only the start decides; a count or column value missing beside it reads 0.
    const quint32 list = block.restore(StartKey, DefaultStart, DefaultCount, DefaultList);
    // The menu is built from the model's header names, so its entries follow the model's column
    // order; list carries the columns restored above.
    block.buildMenu(q, ui.toolButton, ui.tableView, model.headerNames(), list,
                    KvFBFileBrowser::tr("Select All"), KvFBFileBrowser::tr("Deselect All"));
    block.connectMenu(q, &KvFBFileBrowser::slotHeaderChanged, &KvFBFileBrowser::selectAll,
                      &KvFBFileBrowser::deselectAll);

    // Setting the spin boxes from code does not emit editingFinished, so restoring does not load a
    // block.
    ui.sbStart->setValue(block.start());
    ui.sbCount->setValue(block.count());
}

void KvFBFileBrowserPrivate::saveSettings()
{
    block.save();
}

void KvFBFileBrowserPrivate::loadBlock()
{
    // The spin values are stored first, so the editingFinished slots compare against them even
    // when the file has no records.
    block.setBlock(ui.sbStart->value(), ui.sbCount->value());
    const int records = parser->indexCount();
    // A file without records keeps the rows shown before.
    if (records == 0)
        return;
    block.bound(records);
    QVector<KvFBDefine> rows;
    // start() is 1-based and the parser's index 0-based: start 1 with count 100 reads records 0 to
    // 99.
    parser->getFBInfoBlock(block.start() - 1, block.count(), rows);
    model.setBlock(rows);
    // Reapplied after the rows change, so the shown columns follow the block.
    updateColumns();
}

void KvFBFileBrowserPrivate::updateColumns()
{
    block.showColumns();
}

KvFBFileBrowser::KvFBFileBrowser(QWidget *parent)
    : KvDialog(parent)
    , d(new KvFBFileBrowserPrivate(this))
{
    d->restoreSettings();
}

KvFBFileBrowser::~KvFBFileBrowser() = default;

QString KvFBFileBrowser::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void KvFBFileBrowser::slotHeaderChanged(int column)
{
    d->block.showColumn(column);
}

void KvFBFileBrowser::on_sbStart_editingFinished()
{
    // Comparing with the block avoids a reload when focus leaves an unchanged box.
    if (d->ui.sbStart->value() != d->block.start())
        d->loadBlock();
}

void KvFBFileBrowser::on_sbCount_editingFinished()
{
    if (d->ui.sbCount->value() != d->block.count())
        d->loadBlock();
}

void KvFBFileBrowser::on_btnFileSelect_clicked(bool)
{
    const QString chosen = KvFileDialog::getOpenFileName(
        this, tr("Select FirstBreak File."), KvProjectManager::instance().define().data_path,
        QStringLiteral("FirstBreak File (*.fb *.fit)"));
    // A cancelled chooser returns an empty name and keeps the current file; a chosen name reaches
    // the parser through on_txtFileName_textChanged.
    if (!chosen.isEmpty())
        d->ui.txtFileName->setText(chosen);
}

void KvFBFileBrowser::on_txtFileName_textChanged(const QString &text)
{
    // Skips reopening the file when the text already names it, e.g. when the chooser returns the
    // name already shown.
    if (d->parser->fileName() == text)
        return;
    d->parser->setFileName(text);
    // The total is shown before loading; when it is 0, loadBlock keeps the rows shown before.
    d->ui.hints->setText(tr("(Total: %1)").arg(d->parser->indexCount()));
    d->loadBlock();
}

void KvFBFileBrowser::selectAll()
{
    d->block.setAllShown(true);
}

void KvFBFileBrowser::deselectAll()
{
    d->block.setAllShown(false);
}
