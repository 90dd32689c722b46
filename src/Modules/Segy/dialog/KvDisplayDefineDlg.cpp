#include "KvDisplayDefineDlg.h"
#include "ui_KvDisplayDefineDlg.h"

#include "KvDisplayDefineNode.h"
#include "KvMessageBox.h"

#include <algorithm>

namespace {

const QColor Warning(255, 192, 203);

// The bulk shift lies inside the time window; a window whose start lies after its end
// gives the start.
int boundedShift(int shift, int start, int end)
{
    return std::max(start, std::min(end, shift));
}

// Colours the Base role of \a widgets with a copy of the first one's palette.
void mark(std::initializer_list<QWidget *> widgets, bool warning)
{
    QPalette colours = (*widgets.begin())->palette();
    colours.setColor(QPalette::Base, warning ? Warning : QColor(Qt::white));
    for (QWidget *widget : widgets)
        widget->setPalette(colours);
}

} // namespace

class KvDisplayDefineDlgPrivate
{
public:
    explicit KvDisplayDefineDlgPrivate(KvDisplayDefineDlg *owner);

    enum class Store { Stored, Failed, Unread };

    void setDefine(const KvDisplayDefine &define);
    //! The record of the controls over \a stored, whose polarity and further flag it keeps.
    KvDisplayDefine define(const KvDisplayDefine &stored) const;
    void load();
    //! Stored also when the record was unchanged; Unread, with nothing written, when the
    //! controls were filled from a failed read or what is stored cannot be read now.
    Store save() const;
    void checkValues();

    KvDisplayDefineDlg *owner;
    Ui_KvDisplayDefineDlg form;
    //! Whether the controls were filled from the project's record: false when the database
    //! could not be read, and they then show defaults the project never chose.
    bool loadedRead = false;
};

void KvDisplayDefineDlgPrivate::load()
{
    KvDisplayDefine stored;
    loadedRead = KvDisplayDefineNode().readDefine(stored);
    setDefine(stored);
}

KvDisplayDefineDlgPrivate::KvDisplayDefineDlgPrivate(KvDisplayDefineDlg *owner)
    : owner(owner)
{
    form.setupUi(owner);
    QObject::connect(form.btnOk, &QPushButton::clicked, owner, &KvDisplayDefineDlg::accept);
    QObject::connect(form.btnCancel, &QPushButton::clicked, owner, &QDialog::reject);
    QObject::connect(form.enable_AGC, &QCheckBox::toggled, form.AGC_WinL, &QWidget::setEnabled);
    const auto changed = qOverload<int>(&QSpinBox::valueChanged);
    for (QSpinBox *box : {form.start_time, form.end_time, form.aligning, form.AGC_WinL,
                          form.tLineStep})
        QObject::connect(box, changed, owner, &KvDisplayDefineDlg::slotValueChanged);
}

void KvDisplayDefineDlgPrivate::setDefine(const KvDisplayDefine &define)
{
    // The traces per screen come before the overlap, which is cut to their maximum.
    form.start_time->setValue(define.start_time);
    form.end_time->setValue(define.end_time);
    form.tLineStep->setValue(define.timeline_interval);
    form.scr_TrNum->setValue(define.trace_number_per_screen);
    form.enable_AGC->setChecked(define.enable_agc);
    form.AGC_WinL->setValue(define.agc_window_length);
    form.amp_Gain->setValue(double(define.amplitude_gain));
    form.cbTruncated->setChecked(define.truncated);
    form.tuning->setValue(define.tuning_step);
    form.block->setValue(define.bulk_step);
    form.aligning->setValue(define.aligning_time);
    form.overlapNumber->setValue(define.overlap_number);
}

KvDisplayDefine KvDisplayDefineDlgPrivate::define(const KvDisplayDefine &stored) const
{
    KvDisplayDefine define = stored;
    define.start_time = form.start_time->value();
    define.end_time = form.end_time->value();
    define.timeline_interval = form.tLineStep->value();
    define.trace_number_per_screen = form.scr_TrNum->value();
    define.enable_agc = form.enable_AGC->isChecked();
    define.agc_window_length = form.AGC_WinL->value();
    define.amplitude_gain = float(form.amp_Gain->value());
    define.truncated = form.cbTruncated->isChecked();
    define.tuning_step = form.tuning->value();
    define.bulk_step = form.block->value();
    define.overlap_number = form.overlapNumber->value();
    define.aligning_time =
        boundedShift(form.aligning->value(), define.start_time, define.end_time);
    return define;
}

KvDisplayDefineDlgPrivate::Store KvDisplayDefineDlgPrivate::save() const
{
    KvDisplayDefineNode node;
    KvDisplayDefine stored;
    if (!loadedRead || !node.readDefine(stored))
        return Store::Unread;
    const KvDisplayDefine record = define(stored);
    return record == stored || node.setDefine(record) ? Store::Stored : Store::Failed;
}

void KvDisplayDefineDlgPrivate::checkValues()
{
    const int start = form.start_time->value();
    const int end = form.end_time->value();
    const float span = float(end - start);
    mark({form.start_time, form.end_time}, start >= end);
    mark({form.aligning}, form.aligning->value() > end);
    mark({form.AGC_WinL}, span < float(form.AGC_WinL->value()));
    mark({form.tLineStep}, span < float(form.tLineStep->value()));
}

KvDisplayDefineDlg::KvDisplayDefineDlg(QWidget *parent)
    : KvAbstractDefineDlg(parent)
    , d(new KvDisplayDefineDlgPrivate(this))
{
    d->load();
}

KvDisplayDefineDlg::~KvDisplayDefineDlg() = default;

void KvDisplayDefineDlg::accept()
{
    switch (d->save()) {
    case KvDisplayDefineDlgPrivate::Store::Stored:
        QDialog::accept();
        break;
    case KvDisplayDefineDlgPrivate::Store::Failed:
        KvMessageBox::warning(this, QObject::tr("Warning"),
                              QObject::tr("The display settings could not be stored."));
        break;
    case KvDisplayDefineDlgPrivate::Store::Unread:
        KvMessageBox::warning(this, QObject::tr("Warning"), KvDisplayDefineNode::readFailure());
        break;
    }
}

QString KvDisplayDefineDlg::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void KvDisplayDefineDlg::slotValueChanged()
{
    d->checkValues();
}

void KvDisplayDefineDlg::on_btnDefault_clicked(bool)
{
    d->setDefine(KvDisplayDefine());
}

void KvDisplayDefineDlg::on_aligning_editingFinished()
{
    QSpinBox *shift = d->form.aligning;
    shift->setValue(boundedShift(shift->value(), d->form.start_time->value(),
                                 d->form.end_time->value()));
}

void KvDisplayDefineDlg::on_scr_TrNum_valueChanged(int traces)
{
    d->form.overlapNumber->setMaximum(std::max(0, traces - 1));
}
