/*
 * Runs the SEG-Y header browser. Choosing a SEG-Y file shows its facts, finds or extracts its
 * header file and opens a KvSegyHeaderParser on it. After that, every change of start, count or
 * custom pair reloads one block of headers into the table model. The private class owns the parser
 * and the KvTableBlock that holds the block and the visible columns. setupUi must run before
 * initItemMenu, which fills its widgets, and the settings reach the project only when the private
 * part is destroyed.
 */
#include "KvSegyHeaderDlg.h"
#include "ui_KvSegyHeaderDlg.h"

#include "KvBaseUtil.h"
#include "KvMessageBox.h"
#include "KvSegyHeaderParser.h"
#include "KvSegyHeaderTableModel.h"
#include "KvSegyParser.h"
#include "KvTableBlock.h"
#include "KvTraceHeaderDefineNode.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QInputDialog>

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
    // Example: 1001 samples at 2000 μs give 1000 × 2000 / 1000 = 2000 ms, and a single sample
    // gives 0 ms.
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
    //! The traces last loaded and the columns shown.
    KvTableBlock block;
    KvSegyHeaderParser *parser = nullptr;
};

KvSegyHeaderDlgPrivate::KvSegyHeaderDlgPrivate(KvSegyHeaderDlg *owner)
    : q(owner)
    , block(StartKey, CountKey, ListKey)
{
}

KvSegyHeaderDlgPrivate::~KvSegyHeaderDlgPrivate()
{
    // The settings are stored before the parser is deleted, whenever the dialog is destroyed.
    saveSettings();
    delete parser;
}

void KvSegyHeaderDlgPrivate::initItemMenu()
{
    // The count decides for all three: the values are stored together.
    const quint32 list = block.restore(CountKey, DefaultStart, DefaultCount, DefaultList);
    block.buildMenu(q, ui.toolButton, ui.tableView, model.headerNames(), list,
                    tr("Select All"), tr("Deselect All"));
    block.connectMenu(q, &KvSegyHeaderDlg::slotHeaderChanged, &KvSegyHeaderDlg::selectAll,
                      &KvSegyHeaderDlg::deselectAll);

    // Both equal start and count once set, so neither loads anything.
    ui.sbStart->setValue(block.start());
    ui.sbCount->setValue(block.count());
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
    // Bytes become whole kilobytes, truncated: 1536 bytes show as 1 KB, and a missing path or a
    // directory shows 0 KB.
    ui.fileSize->setText(tr("%L1 KB").arg(int(double(bytes) / 1024.0)));
}

void KvSegyHeaderDlgPrivate::openHeaderFile(const QString &headerFile)
{
    // The slider range is dropped first, so while the parser is replaced or removed the slider
    // cannot reach past the traces of the file being left.
    ui.traceSlider->setMaximum(0);
    if (!headerFile.isEmpty() && QFileInfo(headerFile).isFile()) {
        // The same header file keeps its parser. A new file gets the project's trace header define
        // and the current custom pairs.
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
    // Integer division, guarded against zero shots: 2400 traces in 10 shots show 240.
    ui.tracesPerShot->setText(QString::number(shots > 0 ? parser->totalTraces() / shots : 0));
    ui.traceSlider->setMaximum(parser ? parser->totalTraces() : 0);
    loadHeaders();
}

void KvSegyHeaderDlgPrivate::applyCustomFields()
{
    if (!parser)
        return;
    // The first pair is spinBox_6 then spinBox_8, and the second is spinBox_10 then spinBox_9,
    // passed in that order.
    parser->setCustomField(0, ui.spinBox_6->value(), ui.spinBox_8->value());
    parser->setCustomField(1, ui.spinBox_10->value(), ui.spinBox_9->value());
}

void KvSegyHeaderDlgPrivate::loadHeaders()
{
    QVector<KvSegyHeaderParser::SegyHeader> rows;
    if (parser) {
        // The block comes from the boxes and is bounded by the file's trace count. Its 1-based
        // start becomes the parser's 0-based index. Without a parser, the empty rows clear the
        // table.
        block.setBlock(ui.sbStart->value(), ui.sbCount->value());
        block.bound(parser->totalTraces());
        parser->getSegyHeaders(rows, block.start() - 1, block.count());
    }
    model.setHeaders(rows);
    updateColumns();
}

void KvSegyHeaderDlgPrivate::updateColumns()
{
    block.showColumns();
}

void KvSegyHeaderDlgPrivate::saveSettings()
{
    block.save();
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
        // A changed custom pair re-reads the block only while a header file is open, because new
        // positions change the two custom columns.
        connect(box, changed, this, [this] {
            if (!d->parser)
                return;
            d->applyCustomFields();
            d->loadHeaders();
        });
    }
    // Runs last, because it fills the boxes and the item menu that setupUi made.
    d->initItemMenu();
}

KvSegyHeaderDlg::~KvSegyHeaderDlg() = default;

QString KvSegyHeaderDlg::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void KvSegyHeaderDlg::slotSegyFileChanged(const QString &file)
{
    // A path that does not exist gives no header file, and openHeaderFile then clears the parser
    // and the table.
    const QString headerFile =
        QFileInfo::exists(file) ? KvSegyHeaderParser::generate(file, this) : QString();
    d->showFileInfo(file);
    d->openHeaderFile(headerFile);
}

void KvSegyHeaderDlg::slotHeaderChanged(int column)
{
    d->block.showColumn(column);
}

void KvSegyHeaderDlg::on_sbStart_valueChanged(int value)
{
    // Reloads only for a start the block does not already hold, so setting the box from the block
    // does not load twice.
    if (value != d->block.start())
        d->loadHeaders();
}

void KvSegyHeaderDlg::on_sbCount_valueChanged(int value)
{
    if (value != d->block.count())
        d->loadHeaders();
    // The slider's page step is one block, so one page step moves by the count.
    d->ui.traceSlider->setPageStep(value);
}

void KvSegyHeaderDlg::selectAll()
{
    d->block.setAllShown(true);
}

void KvSegyHeaderDlg::deselectAll()
{
    d->block.setAllShown(false);
}

void KvSegyHeaderDlg::scrollToFFID()
{
    if (!d->parser || d->parser->ffidMapper().isEmpty())
        return;
    // QMap keeps its keys ascending, so the first and last keys bound the range offered.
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
    // A missing FFID falls back to the largest FFID below it: with FFIDs 10, 12 and 15, entering
    // 13 finds 15 and steps back to 12.
    auto found = std::lower_bound(ffids.cbegin(), ffids.cend(), entered);
    int ffid = entered;
    if (found == ffids.cend() || *found != entered) {
        // The entry lies within min and max, so a lower FFID exists.
        ffid = *std::prev(found);
        KvMessageBox::warning(this, tr("Tip"),
                              tr("Cannot found ffid: %1, scroll to %2.").arg(entered).arg(ffid),
                              QMessageBox::Ok, QMessageBox::Ok);
    }
    // The slider counts traces from 1, as the start minus one in loadHeaders shows, so the entry's
    // x is raised by one.
    d->ui.traceSlider->setValue(int(shots.value(ffid).x() + 1.0f));
}
