/*
 * Lists the FFIDs as combo-box entries and keeps a slider and six move buttons in step with the
 * combo box. The slider and the combo box are connected both ways, and the loop stops because each
 * setter emits only when the value changes. Every button only sets the combo box's index. The
 * resulting currentIndexChanged signal moves the slider and, through the slot that setupUi
 * connects by name, refreshes the buttons. selectedFFID maps the current index back into the
 * stored list.
 */
#include "KvFFIDSpecifier.h"

#include "ui_KvFFIDSpecifier.h"

class KvFFIDSpecifierPrivate
{
public:
    explicit KvFFIDSpecifierPrivate(KvFFIDSpecifier *owner)
        : owner(owner)
    {
    }

    void fill(const QVector<int> &list);
    void updateButtons(int index);
    void moveTo(int index);

    int count() const { return ffids.size(); }
    int current() const { return form.ffids->currentIndex(); }

    KvFFIDSpecifier *owner;
    Ui::KvFFIDSpecifier form;
    int pageStep = 2;
    QVector<int> ffids;
};

void KvFFIDSpecifierPrivate::fill(const QVector<int> &list)
{
    ffids = list;
    const int n = count();
    // The slider's values are the combo box's indices, 0 to n-1.
    form.shotIndices->setMaximum(n - 1);
    form.totalShots->setText(QStringLiteral("%L1").arg(n));
    form.ffid0->setText(QString::number(n ? ffids.first() : 0));
    form.ffid1->setText(QString::number(n ? ffids.last() : 0));
    // A tenth of the entries, rounded, but never below 2: 57 FFIDs give 5.7 + 0.5 = 6.2, so 6; 12
    // FFIDs give 1.7, so 1, raised to 2.
    pageStep = qMax(2, int(n / 10.0 + 0.5));

    form.ffids->setMaxVisibleItems(30);
    // Without this style sheet, some styles show their own popup and ignore the limit of 30
    // visible items.
    form.ffids->setStyleSheet(QStringLiteral("combobox-popup:0;"));
    // Both numbers are padded to the digit count of n: with n = 120, entry 7 of FFID 35 reads "  7
    // >  35". Longer FFIDs are not cut.
    const int width = QString::number(n).size();
    for (int i = 1; i <= n; ++i) {
        form.ffids->addItem(QStringLiteral("%1 > %2").arg(
            QString::number(i).rightJustified(width, QLatin1Char(' ')),
            QString::number(ffids.at(i - 1)).rightJustified(width, QLatin1Char(' '))));
    }
    // Sets the buttons from the index the combo box is left at, including when the list is empty
    // and no index change was signalled.
    updateButtons(current());
}

void KvFFIDSpecifierPrivate::updateButtons(int index)
{
    const int last = count() - 1;
    form.startBtn->setEnabled(index != 0);
    form.previousBtn->setEnabled(index != 0);
    form.pageupBtn->setEnabled(index > 0);
    form.endBtn->setEnabled(index != last);
    form.nextBtn->setEnabled(index != last);
    form.pagedownBtn->setEnabled(index < last);
}

void KvFFIDSpecifierPrivate::moveTo(int index)
{
    form.ffids->setCurrentIndex(index);
}

KvFFIDSpecifier::KvFFIDSpecifier(const QVector<int> &ffids, QWidget *parent)
    : QDialog(parent)
    , d(new KvFFIDSpecifierPrivate(this))
{
    d->form.setupUi(this);
    // The slider and the combo box are connected both ways, so dragging one moves the other.
    connect(d->form.shotIndices, &QSlider::valueChanged, d->form.ffids,
            &QComboBox::setCurrentIndex);
    connect(d->form.ffids, QOverload<int>::of(&QComboBox::currentIndexChanged),
            d->form.shotIndices, &QSlider::setValue);
    connect(d->form.pushButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(d->form.pushButton_2, &QPushButton::clicked, this, &QDialog::reject);
    d->fill(ffids);
}

KvFFIDSpecifier::~KvFFIDSpecifier() = default;

int KvFFIDSpecifier::selectedFFID() const
{
    const int index = d->current();
    // The index is -1 when the combo box is empty.
    return index >= 0 && index < d->count() ? d->ffids.at(index) : -1;
}

void KvFFIDSpecifier::on_startBtn_clicked()
{
    d->moveTo(0);
}

void KvFFIDSpecifier::on_endBtn_clicked()
{
    d->moveTo(d->count() - 1);
}

void KvFFIDSpecifier::on_pageupBtn_clicked()
{
    // Clamped at the first entry: index 3 with a page step of 6 moves to 0.
    d->moveTo(qMax(d->current() - d->pageStep, 0));
}

void KvFFIDSpecifier::on_pagedownBtn_clicked()
{
    // Clamped at the last entry: with 57 entries, index 53 and a step of 6 give min(59, 56) = 56.
    d->moveTo(qMin(d->current() + d->pageStep, d->count() - 1));
}

void KvFFIDSpecifier::on_previousBtn_clicked()
{
    d->moveTo(qMax(d->current() - 1, 0));
}

void KvFFIDSpecifier::on_nextBtn_clicked()
{
    d->moveTo(qMin(d->current() + 1, d->count() - 1));
}

// Reached through every index change, whether it comes from a button, the slider or the combo box
// itself.
void KvFFIDSpecifier::on_ffids_currentIndexChanged(int index)
{
    d->updateButtons(index);
}
