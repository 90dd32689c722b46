/*
 * Asks for a geometry or YDF file and opens a station map for it. The private part holds the form,
 * the parameters and the project's data folder. The file name is loaded from a project value at
 * construction and written back on each OK. Every edit of the name tests the file again: a missing
 * or empty file turns the text red and disables OK. OK opens a separate MapWindow and leaves the
 * dialog open.
 */
#include "StationPlotDialog.h"
#include "ui_StationPlotDialog.h"

#include "KvFileDialog.h"
#include "KvProjectManager.h"
#include "MapWindow.h"
#include "ToolFileList.h"
#include "ToolProjectValues.h"

#include <QPalette>

namespace {

// The key keeps the name under which earlier versions stored it.
const char *const GeoNameKey = "SiteView_StationPlotDialog_geoName";

} // namespace

class StationPlotDialogPrivate
{
public:
    void loadSettings();
    void saveSettings() const;

    Ui::StationPlotDialog form;
    StationPlotParams params;
    QString dataPath;
};

void StationPlotDialogPrivate::loadSettings()
{
    // When the project has no value, the current name stays as the fallback.
    params.geoName = ToolProjectValues::readString(QLatin1String(GeoNameKey), params.geoName);
}

void StationPlotDialogPrivate::saveSettings() const
{
    ToolProjectValues::write(QLatin1String(GeoNameKey), params.geoName);
}

StationPlotDialog::StationPlotDialog(QWidget *parent)
    : KvDialog(parent)
    , d(new StationPlotDialogPrivate)
{
    d->form.setupUi(this);
    // The Open dialog starts in this folder.
    d->dataPath = KvProjectManager::instance().define().data_path;
    d->loadSettings();
    d->form.geoName->setText(d->params.geoName);
    // setText tests the file only when the text changes; an empty one must be tested too.
    on_geoName_textChanged();
}

StationPlotDialog::~StationPlotDialog()
{
    delete d;
}

const StationPlotParams &StationPlotDialog::params() const
{
    return d->params;
}

void StationPlotDialog::accept()
{
    d->saveSettings();
    // Without a parent, the window is not deleted with the dialog, and it deletes itself when
    // closed.
    auto *window = new MapWindow(d->params, nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

QString StationPlotDialog::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void StationPlotDialog::on_geoName_textChanged()
{
    d->params.geoName = d->form.geoName->text();
    const bool good = ToolFileList::isUsableFile(d->params.geoName);
    QPalette palette = d->form.geoName->palette();
    // A zero-byte file, for example, shows red here and disables OK below.
    palette.setColor(QPalette::Text, good ? QColor(Qt::black) : QColor(Qt::red));
    d->form.geoName->setPalette(palette);
    d->form.okButton->setEnabled(good);
}

void StationPlotDialog::on_openButton_clicked()
{
    const QString chosen = KvFileDialog::getOpenFileName(
        this, tr("Open"), d->dataPath, QStringLiteral("Geo./YDF files (*.geo *.ydf)"));
    if (!chosen.isEmpty())
        d->form.geoName->setText(chosen);
}
