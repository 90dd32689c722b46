/*
 * Edits the project's trace-header definition through fifteen pairs of position and byte-count
 * boxes plus a coordinate-scalar check box, and previews a chosen SEG-Y file as the form currently
 * reads it. The private class owns the form, the preview model, an optional parser and the flags
 * the table delegate reads. Every box or check-box change reaches updatePreview, which runs
 * KvTraceHeaderCheck over the first headers, copies its flags and recolours the boxes. OK and
 * Create Index both go through save, which reads the stored definition again and writes only when
 * the form differs, returning a Store value that the callers turn into messages.
 */
#include "KvTraceHeaderDefineDlg.h"
#include "ui_KvTraceHeaderDefineDlg.h"

#include "KvBaseUtil.h"
#include "KvFileDialog.h"
#include "KvMessageBox.h"
#include "KvProjectManager.h"
#include "KvSegyParser.h"
#include "KvTraceHeaderCheck.h"
#include "KvTraceHeaderDefineNode.h"
#include "TraceHeaderDefineDelegate.h"

#include <QBitArray>
#include <QFile>
#include <QStandardItemModel>

#include <memory>

namespace {

// Trace numbers 0 to 99 are tried; a header that cannot be read is skipped, so the table can hold
// fewer rows than this.
const int PreviewTraces = 100;

// The preview's column titles, in word order.
const char *const ColumnTitles[KvTraceHeaderDefine::WordCount] = {
    QT_TRANSLATE_NOOP("QObject", "ffid"),     QT_TRANSLATE_NOOP("QObject", "channel"),
    QT_TRANSLATE_NOOP("QObject", "offset"),   QT_TRANSLATE_NOOP("QObject", "g_elev"),
    QT_TRANSLATE_NOOP("QObject", "s_elev"),   QT_TRANSLATE_NOOP("QObject", "s_depth"),
    QT_TRANSLATE_NOOP("QObject", "source_x"), QT_TRANSLATE_NOOP("QObject", "source_y"),
    QT_TRANSLATE_NOOP("QObject", "group_x"),  QT_TRANSLATE_NOOP("QObject", "group_y"),
    QT_TRANSLATE_NOOP("QObject", "s_line"),   QT_TRANSLATE_NOOP("QObject", "s_stat"),
    QT_TRANSLATE_NOOP("QObject", "g_line"),   QT_TRANSLATE_NOOP("QObject", "g_stat"),
    QT_TRANSLATE_NOOP("QObject", "coor_scalar")};

// The words that index files hold.
const KvTraceHeaderDefine::Word IndexWords[] = {
    KvTraceHeaderDefine::Ffid, KvTraceHeaderDefine::ChannelNo, KvTraceHeaderDefine::Offset};

// True as soon as one index word differs in position or byte count. For example, FFID moved from 9
// to 13 with everything else equal gives true, while changes to the other twelve words or to the
// scalar flag give false.
bool indexWordsDiffer(const KvTraceHeaderDefine &a, const KvTraceHeaderDefine &b)
{
    for (KvTraceHeaderDefine::Word word : IndexWords) {
        if (a.pos[word] != b.pos[word] || a.bytes[word] != b.bytes[word])
            return true;
    }
    return false;
}

} // namespace

class KvTraceHeaderDefineDlgPrivate
{
public:
    // Written means the form differed and was stored. Unchanged means it equals what is stored, so
    // nothing is written. Failed means the write was refused. Unread means the stored definition
    // could not be read, so nothing is compared or written.
    enum class Store { Written, Unchanged, Failed, Unread };

    explicit KvTraceHeaderDefineDlgPrivate(KvTraceHeaderDefineDlg *owner);

    void init();
    KvTraceHeaderDefine define() const;
    void setDefine(const KvTraceHeaderDefine &define);
    //! Stores the form; notes in `changed` whether an index word moved against what was
    //! stored. Unread, with nothing stored, when the form was filled from a failed read or
    //! what is stored cannot be read now.
    Store save();
    void updatePreview();
    void updateBoxColours();
    void warnNotStored() const;
    void warnUnread() const;
    //! The reason the preview's file shows no traces, in the console and a warning.
    void warnRefused(const QString &why) const;

    KvTraceHeaderDefineDlg *owner;
    Ui_KvTraceHeaderDefineDlg form;
    QStandardItemModel *model;
    std::unique_ptr<KvSegyParser> parser;
    QBitArray flags;
    QList<QSpinBox *> positionBoxes;
    QList<QSpinBox *> bytesBoxes;
    //! What was stored when the dialog opened; Save compares the form with it.
    KvTraceHeaderDefine loaded;
    //! Whether loaded is the project's: false when the database could not be read, and the
    //! form then shows defaults the project never chose.
    bool loadedRead = false;
    bool changed = false;
};

// The model starts with one column per word and no rows. All flags start set, so the delegate
// paints black until a preview runs.
KvTraceHeaderDefineDlgPrivate::KvTraceHeaderDefineDlgPrivate(KvTraceHeaderDefineDlg *owner)
    : owner(owner)
    , model(new QStandardItemModel(0, KvTraceHeaderDefine::WordCount, owner))
    , flags(KvTraceHeaderDefine::WordCount, true)
{
    form.setupUi(owner);
    form.tableView->setModel(model);
    // Both lists must follow KvTraceHeaderDefine::Word order, because define() and setDefine()
    // index them by word number; reordering an entry would swap two words in the stored
    // definition.
    positionBoxes = {form.ffid_pos,     form.ch_no_pos,       form.offset_pos,
                     form.grp_elev_pos, form.sou_elev_pos,    form.sou_depth_pos,
                     form.sou_x_pos,    form.sou_y_pos,       form.grp_x_pos,
                     form.grp_y_pos,    form.sou_line_pos,    form.sou_station_pos,
                     form.grp_line_pos, form.grp_station_pos, form.scalar_coord_pos};
    bytesBoxes = {form.ffid_bytes,     form.ch_no_bytes,       form.offset_bytes,
                  form.grp_elev_bytes, form.sou_elev_bytes,    form.sou_depth_bytes,
                  form.sou_x_bytes,    form.sou_y_bytes,       form.grp_x_bytes,
                  form.grp_y_bytes,    form.sou_line_bytes,    form.sou_station_bytes,
                  form.grp_line_bytes, form.grp_station_bytes, form.scalar_coord_bytes};

    // The int overload of valueChanged is picked explicitly. Every box and the scalar check box
    // re-run the preview through settingChanged.
    const auto changedSignal = qOverload<int>(&QSpinBox::valueChanged);
    for (QSpinBox *box : positionBoxes + bytesBoxes)
        QObject::connect(box, changedSignal, owner, &KvTraceHeaderDefineDlg::settingChanged);
    QObject::connect(form.scalar_coord_enabled, &QCheckBox::toggled, owner,
                     &KvTraceHeaderDefineDlg::settingChanged);
    QObject::connect(form.btnOk, &QPushButton::clicked, owner, &KvTraceHeaderDefineDlg::accept);
    QObject::connect(form.btnCancel, &QPushButton::clicked, owner, &QDialog::reject);
    // Create Index stays enabled only while the file line edit reports a valid name.
    QObject::connect(form.txtFileName, &KvFileLineEdit::validChanged, form.btnGenerateIndex,
                     &QPushButton::setEnabled);
}

void KvTraceHeaderDefineDlgPrivate::init()
{
    QStringList titles;
    for (const char *title : ColumnTitles)
        titles << QObject::tr(title);
    model->setHorizontalHeaderLabels(titles);
    form.tableView->resizeColumnsToContents();
    // The delegate keeps the address of the flags member; updatePreview reassigns the member's
    // value, so the address stays good for the dialog's life.
    form.tableView->setItemDelegate(new TraceHeaderDefineDelegate(&flags, owner));
    // loaded is read before setDefine, because the box signals that setDefine fires run
    // updatePreview, which enables OK by comparing the form with loaded. The form is filled from
    // loaded whether or not the read succeeded.
    loadedRead = KvTraceHeaderDefineNode().readDefine(loaded);
    setDefine(loaded);
    // A stored value that a box bounds to the value it already showed changes nothing.
    updatePreview();
}

KvTraceHeaderDefine KvTraceHeaderDefineDlgPrivate::define() const
{
    KvTraceHeaderDefine define;
    for (int word = 0; word < KvTraceHeaderDefine::WordCount; ++word) {
        define.pos[word] = positionBoxes.at(word)->value();
        define.bytes[word] = bytesBoxes.at(word)->value();
    }
    define.scalar_coord_enabled = form.scalar_coord_enabled->isChecked();
    return define;
}

// Each box whose value changes emits valueChanged and so re-runs updatePreview; the Default button
// relies on this for its preview refresh.
void KvTraceHeaderDefineDlgPrivate::setDefine(const KvTraceHeaderDefine &define)
{
    for (int word = 0; word < KvTraceHeaderDefine::WordCount; ++word) {
        positionBoxes.at(word)->setValue(define.pos[word]);
        bytesBoxes.at(word)->setValue(define.bytes[word]);
    }
    form.scalar_coord_enabled->setChecked(define.scalar_coord_enabled);
}

// OK is disabled first and stays so, whatever the outcome, until a later form change runs
// updatePreview. The stored definition is read again here, so it is compared as it is now, not as
// it was at opening. Unchanged always leaves changed false; Unread leaves it as it was, and accept
// reads it only after Written.
KvTraceHeaderDefineDlgPrivate::Store KvTraceHeaderDefineDlgPrivate::save()
{
    form.btnOk->setEnabled(false);
    KvTraceHeaderDefineNode node;
    KvTraceHeaderDefine stored;
    if (!loadedRead || !node.readDefine(stored))
        return Store::Unread;
    const KvTraceHeaderDefine shown = define();
    changed = indexWordsDiffer(shown, stored);
    if (shown == stored)
        return Store::Unchanged;
    return node.setDefine(shown) ? Store::Written : Store::Failed;
}

// OK is enabled against the definition read at opening, not the database. Rows are cleared even
// without a parser, so a missing or cleared file name leaves an empty table.
void KvTraceHeaderDefineDlgPrivate::updatePreview()
{
    const KvTraceHeaderDefine shown = define();
    form.btnOk->setEnabled(shown != loaded);
    model->removeRows(0, model->rowCount());
    if (!parser)
        return;

    KvTraceHeaderCheck check(shown);
    // The parser must take the shown definition before headers are read; otherwise the cells would
    // come from the previous positions.
    parser->setTraceHeaderDefine(shown);
    for (int trace = 0; trace < PreviewTraces; ++trace) {
        KvTraceIdHeader header;
        // A file with 40 traces yields 40 rows: traces 40 to 99 fail here and are skipped.
        if (parser->getTraceHeader(trace, header))
            check.addTrace(header);
    }
    // The cross-trace checks run once, after all traces, as KvTraceHeaderCheck requires.
    check.finish();
    flags = check.flags();

    // Each row holds 15 cells in word order, matching the model's columns.
    for (const QStringList &cells : check.rows()) {
        QList<QStandardItem *> items;
        for (const QString &cell : cells)
            items << new QStandardItem(cell);
        model->appendRow(items);
    }
    form.tableView->resizeColumnsToContents();
    updateBoxColours();
    form.tableView->updateGeometry();
}

void KvTraceHeaderDefineDlgPrivate::updateBoxColours()
{
    for (int word = 0; word < KvTraceHeaderDefine::WordCount; ++word) {
        // The palette is copied from the FFID box on each pass, and only the text colour is
        // replaced.
        QPalette colours = form.ffid_pos->palette();
        colours.setColor(QPalette::Text, flags.testBit(word) ? Qt::black : Qt::red);
        positionBoxes.at(word)->setPalette(colours);
        bytesBoxes.at(word)->setPalette(colours);
    }
}

void KvTraceHeaderDefineDlgPrivate::warnNotStored() const
{
    KvMessageBox::warning(owner, QObject::tr("Warning"),
                          QObject::tr("The trace header definition could not be stored."));
}

void KvTraceHeaderDefineDlgPrivate::warnUnread() const
{
    KvMessageBox::warning(owner, QObject::tr("Warning"), KvTraceHeaderDefineNode::readFailure());
}

void KvTraceHeaderDefineDlgPrivate::warnRefused(const QString &why) const
{
    KvBaseUtil::outputInfo(why, nullptr);
    KvMessageBox::warning(owner, QObject::tr("Warning"), why);
}

KvTraceHeaderDefineDlg::KvTraceHeaderDefineDlg(QWidget *parent)
    : KvAbstractDefineDlg(parent)
    , d(new KvTraceHeaderDefineDlgPrivate(this))
{
    d->init();
}

KvTraceHeaderDefineDlg::~KvTraceHeaderDefineDlg() = default;

// The dialog closes only on Written. Unchanged leaves it open with OK disabled by save, and Failed
// and Unread leave it open after a warning.
void KvTraceHeaderDefineDlg::accept()
{
    switch (d->save()) {
    case KvTraceHeaderDefineDlgPrivate::Store::Written:
        if (d->changed)
            KvMessageBox::information(
                this, QObject::tr("information"),
                tr("You have changed the header definition, please remove all the index "
                   "files."));
        QDialog::accept();
        break;
    case KvTraceHeaderDefineDlgPrivate::Store::Failed:
        d->warnNotStored();
        break;
    case KvTraceHeaderDefineDlgPrivate::Store::Unread:
        d->warnUnread();
        break;
    case KvTraceHeaderDefineDlgPrivate::Store::Unchanged:
        break;
    }
}

QString KvTraceHeaderDefineDlg::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void KvTraceHeaderDefineDlg::settingChanged()
{
    d->updatePreview();
}

// The old parser is dropped first, so a name that no longer exists leaves no parser. The table is
// refreshed before any modal layout warning appears.
void KvTraceHeaderDefineDlg::on_txtFileName_textChanged(const QString &fileName)
{
    d->parser.reset();
    if (!fileName.isEmpty() && QFile::exists(fileName))
        d->parser.reset(new KvSegyParser(fileName));
    d->updatePreview();
    if (d->parser && !d->parser->layoutError().isEmpty())
        d->warnRefused(d->parser->layoutError());
}

void KvTraceHeaderDefineDlg::on_btnFileSelect_clicked(bool)
{
    // Setting the text fires on_txtFileName_textChanged, which opens the file for the preview.
    const QString file = KvFileDialog::getOpenFileName(
        this, tr("Select Segy file."), KvProjectManager::instance().define().data_path,
        tr("SEGY files (*.sgy *.segy *.SGY *.SEGY)"));
    if (!file.isEmpty())
        d->form.txtFileName->setText(file);
}

void KvTraceHeaderDefineDlg::on_btnDefault_clicked(bool)
{
    // The boxes' own signals refresh the preview and the OK state.
    d->setDefine(KvTraceHeaderDefine());
}

void KvTraceHeaderDefineDlg::on_btnGenerateIndex_clicked(bool)
{
    // An index made with the old definition would not be the one the form shows.
    switch (d->save()) {
    case KvTraceHeaderDefineDlgPrivate::Store::Failed:
        d->warnNotStored();
        return;
    case KvTraceHeaderDefineDlgPrivate::Store::Unread:
        d->warnUnread();
        return;
    case KvTraceHeaderDefineDlgPrivate::Store::Written:
    case KvTraceHeaderDefineDlgPrivate::Store::Unchanged:
        break;
    }
    // The file is checked only after saving, so the definition is stored even when no file is
    // named. The index name matches the one KvSegyWidget looks for.
    const QString file = d->form.txtFileName->text();
    if (file.isEmpty() || !QFile::exists(file))
        return;
    KvBaseUtil::generateSegyIndex(file, file + QStringLiteral(".index"),
                                  KvBaseUtil::topWidget());
}
