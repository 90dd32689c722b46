#include "KvFBFileBrowser.h"
#include "ui_KvFBFileBrowser.h"

#include "KvBaseUtil.h"
#include "KvColumnMenu.h"
#include "KvFBFileParser.h"
#include "KvFBTableModel.h"
#include "KvFileDialog.h"
#include "KvProjectManager.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QMenu>
#include <QSignalMapper>

#include <algorithm>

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
    int start = 0;
    int count = 0;
    QActionGroup *itemGroup = nullptr;
    QSignalMapper mapper;
    QScopedPointer<KvFBFileParser> parser;
};

KvFBFileBrowserPrivate::KvFBFileBrowserPrivate(KvFBFileBrowser *owner)
    : q(owner)
    , parser(new KvFBFileParser(QString()))
{
    ui.setupUi(owner);
    ui.tableView->setModel(&model);
}

KvFBFileBrowserPrivate::~KvFBFileBrowserPrivate()
{
    saveSettings();
}

void KvFBFileBrowserPrivate::restoreSettings()
{
    quint32 list = DefaultList;
    start = DefaultStart;
    count = DefaultCount;
    // Only the start decides; a count or column value missing beside it reads 0.
    if (KvBaseUtil::hasProjectValue(StartKey)) {
        start = KvBaseUtil::projectValue(StartKey).toInt();
        count = KvBaseUtil::projectValue(CountKey).toInt();
        list = KvBaseUtil::projectValue(ListKey).toUInt();
    }

    auto *menu = new QMenu(ui.toolButton);
    itemGroup = new QActionGroup(q);
    itemGroup->setExclusive(false);
    ui.tableView->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    KvColumnMenu::addColumns(menu, itemGroup, &mapper, model.headerNames(), list);
    for (int i = 0; i < model.headerNames().size(); ++i)
        q->slotHeaderChanged(i);
    menu->addSeparator();
    QObject::connect(menu->addAction(KvFBFileBrowser::tr("Select All")), &QAction::triggered,
                     q, &KvFBFileBrowser::selectAll);
    QObject::connect(menu->addAction(KvFBFileBrowser::tr("Deselect All")), &QAction::triggered,
                     q, &KvFBFileBrowser::deselectAll);
    QObject::connect(&mapper, &QSignalMapper::mappedInt, q, &KvFBFileBrowser::slotHeaderChanged);
    ui.toolButton->setMenu(menu);

    ui.sbStart->setValue(start);
    ui.sbCount->setValue(count);
}

void KvFBFileBrowserPrivate::saveSettings()
{
    if (!itemGroup)
        return;
    KvBaseUtil::setProjectValue(ListKey, KvColumnMenu::mask(itemGroup));
    KvBaseUtil::setProjectValue(StartKey, start);
    KvBaseUtil::setProjectValue(CountKey, count);
}

void KvFBFileBrowserPrivate::loadBlock()
{
    start = ui.sbStart->value();
    count = ui.sbCount->value();
    const int records = parser->indexCount();
    // A file without records keeps the rows shown before.
    if (records == 0)
        return;
    start = std::max(1, std::min(start, records));
    count = std::min(count, records - start + 1);
    QVector<KvFBDefine> block;
    parser->getFBInfoBlock(start - 1, count, block);
    model.setBlock(block);
    updateColumns();
}

void KvFBFileBrowserPrivate::updateColumns()
{
    KvColumnMenu::showColumns(ui.tableView, itemGroup);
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
    KvColumnMenu::showColumn(d->ui.tableView, d->itemGroup, column);
}

void KvFBFileBrowser::on_sbStart_editingFinished()
{
    if (d->ui.sbStart->value() != d->start)
        d->loadBlock();
}

void KvFBFileBrowser::on_sbCount_editingFinished()
{
    if (d->ui.sbCount->value() != d->count)
        d->loadBlock();
}

void KvFBFileBrowser::on_btnFileSelect_clicked(bool)
{
    const QString chosen = KvFileDialog::getOpenFileName(
        this, tr("Select FirstBreak File."), KvProjectManager::instance().define().data_path,
        QStringLiteral("FirstBreak File (*.fb *.fit)"));
    if (!chosen.isEmpty())
        d->ui.txtFileName->setText(chosen);
}

void KvFBFileBrowser::on_txtFileName_textChanged(const QString &text)
{
    if (d->parser->fileName() == text)
        return;
    d->parser->setFileName(text);
    d->ui.hints->setText(tr("(Total: %1)").arg(d->parser->indexCount()));
    d->loadBlock();
}

void KvFBFileBrowser::selectAll()
{
    KvColumnMenu::setAllChecked(d->itemGroup, true);
    d->updateColumns();
}

void KvFBFileBrowser::deselectAll()
{
    KvColumnMenu::setAllChecked(d->itemGroup, false);
    d->updateColumns();
}
