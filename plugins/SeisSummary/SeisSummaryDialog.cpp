/*
 * Builds the summary once, in the constructor. The parser supplies the three binary-header values,
 * the file system supplies the size, and SeisSummaryInfo turns them into the label texts.
 */
#include "SeisSummaryDialog.h"
#include "ui_SeisSummaryDialog.h"

#include "KvSegyParser.h"
#include "SeisSummaryInfo.h"

#include <QFileInfo>

class SeisSummaryDialogPrivate
{
public:
    Ui::SeisSummaryDialog form;
};

SeisSummaryDialog::SeisSummaryDialog(const QString &fileName, QWidget *parent)
    : KvDialog(parent)
    , d(new SeisSummaryDialogPrivate)
{
    d->form.setupUi(this);
    SeisSummaryInfo info;
    {
        const KvSegyParser parser(fileName);
        info.formatCode = parser.formatCode();
        info.sampleInterval = parser.sampleRate();
        info.samplesPerTrace = parser.traceLength();
    }
    // The size comes from the file system, not the parser; traces() divides it by one trace's
    // size.
    info.fileSize = QFileInfo(fileName).size();
    d->form.fileNameLabel->setText(fileName);
    d->form.fileSizeLabel->setText(info.sizeText());
    d->form.sampleFormatLabel->setText(info.formatText());
    d->form.sampleRateLabel->setText(info.intervalText());
    d->form.traceLengthLabel->setText(info.traceLengthText());
    d->form.totalTracesLabel->setText(info.tracesText());
}

SeisSummaryDialog::~SeisSummaryDialog()
{
    delete d;
}

QString SeisSummaryDialog::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}
