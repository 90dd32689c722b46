/*
 * Lets the user pick a first-break file and shows its records as a scatter plot with the record
 * count. The load button only writes the chosen path into the file name field. The auto-connected
 * text-change slot then does the work: it clears the counts, parses the file and hands its points
 * to the plot.
 */
#include "KvFBScatterView.h"
#include "ui_KvFBScatterView.h"

#include "KvFBFileParser.h"
#include "KvFileDialog.h"
#include "KvProjectManager.h"

#include <QFile>

class KvFBScatterViewPrivate
{
public:
    explicit KvFBScatterViewPrivate(KvFBScatterView *owner);

    void clearCounts();

    KvFBScatterView *owner;
    Ui_KvFBScatterView form;
};

KvFBScatterViewPrivate::KvFBScatterViewPrivate(KvFBScatterView *owner)
    : owner(owner)
{
    form.setupUi(owner);
}

void KvFBScatterViewPrivate::clearCounts()
{
    form.totalFBs->clear();
    form.qualified->setValue(0.0);
    form.erroneous->setValue(0.0);
    form.abandoned->setValue(0.0);
}

KvFBScatterView::KvFBScatterView(QWidget *parent)
    : QDialog(parent)
    , d(new KvFBScatterViewPrivate(this))
{
}

KvFBScatterView::~KvFBScatterView() = default;

void KvFBScatterView::on_loadFile_clicked()
{
    const QString path = KvFileDialog::getOpenFileName(
        this, tr("Select FirstBreak File."), KvProjectManager::instance().define().data_path,
        QObject::tr("FB files (*.fb *.fit)"));
    if (!path.isEmpty())
        d->form.filename->setText(path);
}

void KvFBScatterView::on_save_clicked()
{
}

void KvFBScatterView::on_saveAs_clicked()
{
}

void KvFBScatterView::on_filename_textChanged(const QString &path)
{
    d->clearCounts();
    // A missing file also empties the plot, so no points of an earlier file stay on screen.
    if (!QFile::exists(path)) {
        d->form.plot->setSamples(QPolygonF());
        return;
    }
    const KvFBFileParser parser(path);
    d->form.totalFBs->setText(QStringLiteral("%L1").arg(parser.totalFirstBreak()));
    d->form.plot->setSamples(parser.fromFBInfos());
}
