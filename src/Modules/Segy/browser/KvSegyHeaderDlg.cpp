#include "KvSegyHeaderDlg.h"
#include "ui_KvSegyHeaderDlg.h"

#include "KvBaseUtil.h"
#include "KvColumnMenu.h"
#include "KvMessageBox.h"
#include "KvSegyHeaderParser.h"
#include "KvSegyHeaderTableModel.h"
#include "KvSegyParser.h"
#include "KvTraceHeaderDefineNode.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QSignalMapper>

#include <algorithm>

namespace {

const QString StartKey = QStringLiteral("SegyHeaderDlg_displayStart");
const QString CountKey = QStringLiteral("SegyHeaderDlg_displayCount");
const QString ListKey = QStringLiteral("SegyHeaderDlg_displayList");

const int DefaultStart = 0;
const int DefaultCount = 10000;
//! trace_no, ffid, channel and the two custom words.
const quint32 DefaultList = 0x18007;

// Milliseconds from the first to the last sample, truncated; a trace without samples has
// no length rather than a negative one.
int traceLengthMs(int samples, int intervalUs)
{
    return (std::max(samples - 1, 0) * intervalUs) / 1000;
}

} // namespace

class KvSegyHeaderDlgPrivate
{
    Q_DECLARE_TR_FUNCTIONS(KvSegyHeaderDlgPrivate)

public:
    explicit KvSegyHeaderDlgPrivate(KvSegyHeaderDlg *owner);
    ~KvSegyHeaderDlgPrivate();

    void initItemMenu();
    void showFileInfo(const QString &segyFile);
    void openHeaderFile(const QString &headerFile);
    void applyCustomFields();
    void loadHeaders();
    void updateColumns();
    void saveSettings();

    KvSegyHeaderDlg *q;
    Ui_KvSegyHeaderDlg ui;
    KvSegyHeaderTableModel model;
    int start = 0;
    int count = 0;
    QActionGroup *itemGroup = nullptr;
    QSignalMapper mapper;
    KvSegyHeaderParser *parser = nullptr;
};

KvSegyHeaderDlgPrivate::KvSegyHeaderDlgPrivate(KvSegyHeaderDlg *owner)
    : q(owner)
{
}

KvSegyHeaderDlgPrivate::~KvSegyHeaderDlgPrivate()
{
    saveSettings();
    delete parser;
}

void KvSegyHeaderDlgPrivate::initItemMenu()
{
    quint32 list = DefaultList;
    start = DefaultStart;
    count = DefaultCount;
    // The count decides for all three: the values are stored together.
    if (KvBaseUtil::hasProjectValue(CountKey)) {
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
    QObject::connect(menu->addAction(tr("Select All")), &QAction::triggered, q,
                     &KvSegyHeaderDlg::selectAll);
    QObject::connect(menu->addAction(tr("Deselect All")), &QAction::triggered, q,
                     &KvSegyHeaderDlg::deselectAll);
    QObject::connect(&mapper, &QSignalMapper::mappedInt, q, &KvSegyHeaderDlg::slotHeaderChanged);
    ui.toolButton->setMenu(menu);

    // Both equal start and count once set, so neither loads anything.
    ui.sbStart->setValue(start);
    ui.sbCount->setValue(count);
}

void KvSegyHeaderDlgPrivate::showFileInfo(const QString &segyFile)
{
    const KvSegyParser segy(segyFile);
    const int interval = segy.sampleRate();
    ui.traces->setText(QString::number(segy.totalTraces()));
    ui.sampleInterval->setText(tr("%1 μs").arg(interval));
    ui.traceLength->setText(tr("%1 ms").arg(traceLengthMs(segy.traceLength(), interval)));
    ui.dataFormat->setText(KvBaseUtil::segyFormatInfo(segy.formatCode()));
    const QFileInfo info(segyFile);
    const qint64 bytes = info.isFile() ? info.size() : 0;
    ui.fileSize->setText(tr("%L1 KB").arg(int(double(bytes) / 1024.0)));
}

void KvSegyHeaderDlgPrivate::openHeaderFile(const QString &headerFile)
{
    ui.traceSlider->setMaximum(0);
    if (!headerFile.isEmpty() && QFileInfo(headerFile).isFile()) {
        if (!parser || parser->filename() != headerFile) {
            delete parser;
            parser = new KvSegyHeaderParser(headerFile);
            parser->setTraceHeaderDefine(KvTraceHeaderDefineNode().define());
            applyCustomFields();
        }
        // A damaged file opens as none; without a word the table would just stay empty.
        if (parser->filename().isEmpty()) {
            KvMessageBox::warning(q, QObject::tr("Warning"), parser->errorString());
            delete parser;
            parser = nullptr;
        }
    } else {
        delete parser;
        parser = nullptr;
    }
    const int shots = parser ? parser->totalShots() : 0;
    ui.shots->setText(QString::number(shots));
    ui.tracesPerShot->setText(QString::number(shots > 0 ? parser->totalTraces() / shots : 0));
    ui.traceSlider->setMaximum(parser ? parser->totalTraces() : 0);
    loadHeaders();
}

void KvSegyHeaderDlgPrivate::applyCustomFields()
{
    if (!parser)
        return;
    parser->setCustomField(0, ui.spinBox_6->value(), ui.spinBox_8->value());
    parser->setCustomField(1, ui.spinBox_10->value(), ui.spinBox_9->value());
}

void KvSegyHeaderDlgPrivate::loadHeaders()
{
    QVector<KvSegyHeaderParser::SegyHeader> rows;
    if (parser) {
        const int total = parser->totalTraces();
        start = std::max(1, std::min(ui.sbStart->value(), total));
        count = std::min(ui.sbCount->value(), total - start + 1);
        parser->getSegyHeaders(rows, start - 1, count);
    }
    model.setHeaders(rows);
    updateColumns();
}

void KvSegyHeaderDlgPrivate::updateColumns()
{
    KvColumnMenu::showColumns(ui.tableView, itemGroup);
}

void KvSegyHeaderDlgPrivate::saveSettings()
{
    if (!itemGroup)
        return;
    KvBaseUtil::setProjectValue(ListKey, KvColumnMenu::mask(itemGroup));
    KvBaseUtil::setProjectValue(StartKey, start);
    KvBaseUtil::setProjectValue(CountKey, count);
}

KvSegyHeaderDlg::KvSegyHeaderDlg()
    : KvDialog(nullptr)
    , d(new KvSegyHeaderDlgPrivate(this))
{
    d->ui.setupUi(this);
    d->ui.tableView->setModel(&d->model);
    d->ui.fileLoader->setCaption(QObject::tr("SEGY File:"));
    d->ui.fileLoader->setFilter(QObject::tr("SEGY Files (*.sgy *.segy)"));
    connect(d->ui.traceSlider, &KvTraceSlider::scrollToFFID, this, &KvSegyHeaderDlg::scrollToFFID);
    connect(d->ui.fileLoader, &KvFileLoader::filenameChanged, this,
            &KvSegyHeaderDlg::slotSegyFileChanged);
    const auto changed = qOverload<int>(&QSpinBox::valueChanged);
    for (QSpinBox *box : {d->ui.spinBox_6, d->ui.spinBox_8, d->ui.spinBox_10, d->ui.spinBox_9}) {
        connect(box, changed, this, [this] {
            if (!d->parser)
                return;
            d->applyCustomFields();
            d->loadHeaders();
        });
    }
    d->initItemMenu();
}

KvSegyHeaderDlg::~KvSegyHeaderDlg() = default;

QString KvSegyHeaderDlg::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void KvSegyHeaderDlg::slotSegyFileChanged(const QString &file)
{
    const QString headerFile =
        QFileInfo::exists(file) ? KvSegyHeaderParser::generate(file, this) : QString();
    d->showFileInfo(file);
    d->openHeaderFile(headerFile);
}

void KvSegyHeaderDlg::slotHeaderChanged(int column)
{
    KvColumnMenu::showColumn(d->ui.tableView, d->itemGroup, column);
}

void KvSegyHeaderDlg::on_sbStart_valueChanged(int value)
{
    if (value != d->start)
        d->loadHeaders();
}

void KvSegyHeaderDlg::on_sbCount_valueChanged(int value)
{
    if (value != d->count)
        d->loadHeaders();
    d->ui.traceSlider->setPageStep(value);
}

void KvSegyHeaderDlg::selectAll()
{
    KvColumnMenu::setAllChecked(d->itemGroup, true);
    d->updateColumns();
}

void KvSegyHeaderDlg::deselectAll()
{
    KvColumnMenu::setAllChecked(d->itemGroup, false);
    d->updateColumns();
}

void KvSegyHeaderDlg::scrollToFFID()
{
    if (!d->parser || d->parser->ffidMapper().isEmpty())
        return;
    const QMap<int, QVector2D> &shots = d->parser->ffidMapper();
    const QList<int> ffids = shots.keys();
    const int min = ffids.first();
    const int max = ffids.last();
    bool ok = false;
    const int entered = QInputDialog::getInt(
        this, tr("Get FFID"), tr("Input FFID ( %1 - %2 ):").arg(min).arg(max), min, min, max, 1,
        &ok);
    if (!ok)
        return;
    auto found = std::lower_bound(ffids.cbegin(), ffids.cend(), entered);
    int ffid = entered;
    if (found == ffids.cend() || *found != entered) {
        // The entry lies within min and max, so a lower FFID exists.
        ffid = *std::prev(found);
        KvMessageBox::warning(this, tr("Tip"),
                              tr("Cannot found ffid: %1, scroll to %2.").arg(entered).arg(ffid),
                              QMessageBox::Ok, QMessageBox::Ok);
    }
    d->ui.traceSlider->setValue(int(shots.value(ffid).x() + 1.0f));
}
