/*
 * Edits the options of the first-break density plot and opens plot windows from them. The
 * constructor loads the stored options into m_params and then copies them into the widgets. After
 * that, each widget slot writes its value straight back into m_params, so m_params follows the
 * form. OK runs checkSettings, stores the options only when they pass, and opens a new window with
 * a copy of m_params while the dialog stays open.
 */
#include "ScatterViewDialog.h"
#include "ui_ScatterViewDialog.h"

#include "KvFBRecord.h"
#include "KvFileDialog.h"
#include "KvMessageBox.h"
#include "KvProjectManager.h"
#include "ScatterViewMap.h"
#include "ScatterViewMessage.h"
#include "ToolProjectValues.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Builds the project-value key of one option from the tool and dialog names, so loadSettings and
// saveSettings use the same key for each field.
QString key(const char *field)
{
    return ToolProjectValues::key(QStringLiteral("ScatterView"),
                                  QStringLiteral("ScatterViewDialog"), QLatin1String(field));
}

const char *const Pink = "background-color: pink";
const char *const White = "background-color: white";

} // namespace

ScatterViewDialog::ScatterViewDialog(QWidget *parent)
    : KvDialog(parent)
    , m_form(std::make_unique<Ui::ScatterViewDialog>())
{
    // The form must exist before loadSettings and updateWidgets touch it, and the options must be
    // loaded before updateWidgets copies them into the widgets.
    m_form->setupUi(this);
    m_dataFolder = KvProjectManager::instance().define().data_path;
    loadSettings();
    updateWidgets();
}

ScatterViewDialog::~ScatterViewDialog() = default;

QString ScatterViewDialog::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void ScatterViewDialog::loadSettings()
{
    using namespace ToolProjectValues;
    // Each read falls back to the value already in m_params, so on a first run the struct defaults
    // stand.
    m_params.fbName = readString(key("fbName"), m_params.fbName);
    m_params.minOffset = readInt(key("minOffset"), m_params.minOffset);
    m_params.maxOffset = readInt(key("maxOffset"), m_params.maxOffset);
    m_params.plotCorrectFB = readBool(key("plotCorrectFB"), m_params.plotCorrectFB);
    m_params.plotErrorFB = readBool(key("plotErrorFB"), m_params.plotErrorFB);
    m_params.plotAllFB = readBool(key("plotAllFB"), m_params.plotAllFB);
    m_params.applyLVLCorr = readBool(key("applyLVLCorr"), m_params.applyLVLCorr);
    m_params.upVel = readInt(key("upVel"), m_params.upVel);
    m_params.upShift = readInt(key("upShift"), m_params.upShift);
    m_params.downVel = readInt(key("downVel"), m_params.downVel);
    m_params.downShift = readInt(key("downShift"), m_params.downShift);
}

void ScatterViewDialog::saveSettings() const
{
    using ToolProjectValues::write;
    write(key("fbName"), m_params.fbName);
    write(key("minOffset"), m_params.minOffset);
    write(key("maxOffset"), m_params.maxOffset);
    write(key("plotCorrectFB"), m_params.plotCorrectFB);
    write(key("plotErrorFB"), m_params.plotErrorFB);
    write(key("plotAllFB"), m_params.plotAllFB);
    write(key("applyLVLCorr"), m_params.applyLVLCorr);
    write(key("upVel"), m_params.upVel);
    write(key("upShift"), m_params.upShift);
    write(key("downVel"), m_params.downVel);
    write(key("downShift"), m_params.downShift);
}

void ScatterViewDialog::updateWidgets()
{
    m_form->fbName->setText(m_params.fbName);
    // Called directly so that the colour and the OK button follow the loaded name even when
    // setText changes nothing, for example an empty name put into an empty field.
    on_fbName_textChanged();
    m_form->minOffset->setValue(m_params.minOffset);
    m_form->maxOffset->setValue(m_params.maxOffset);
    markOffsets();
    // Selected without their clicked slots: the record keeps the flags as loaded.
    if (m_params.plotCorrectFB)
        m_form->plotCorrectFB->setChecked(true);
    else if (m_params.plotErrorFB)
        m_form->plotErrorFB->setChecked(true);
    else
        m_form->plotAllFB->setChecked(true);
}

void ScatterViewDialog::on_fbName_textChanged()
{
    m_params.fbName = m_form->fbName->text();
    // An empty name turns the field pink and disables OK. Any other name leaves the field white
    // with red text and OK disabled, unless the file exists and holds at least one byte.
    if (m_params.fbName.isEmpty()) {
        m_form->fbName->setStyleSheet(QLatin1String(Pink));
        m_form->okButton->setEnabled(false);
        return;
    }
    m_form->fbName->setStyleSheet(QLatin1String(White));
    const QFileInfo file(m_params.fbName);
    const bool usable = file.exists() && file.size() > 0;
    QPalette palette;
    palette.setColor(QPalette::Text, usable ? Qt::black : Qt::red);
    m_form->fbName->setPalette(palette);
    m_form->okButton->setEnabled(usable);
}

void ScatterViewDialog::on_openButton_clicked()
{
    // A cancelled dialog returns an empty name, which leaves the current name as it was.
    const QString name = KvFileDialog::getOpenFileName(
        this, tr("Open"), m_dataFolder, QStringLiteral("FB files (*.cal *.fb *.fit)"));
    if (name.isEmpty())
        return;
    m_params.fbName = name;
    m_form->fbName->setText(name);
}

void ScatterViewDialog::on_minOffset_valueChanged(int value)
{
    m_params.minOffset = value;
    markOffsets();
}

void ScatterViewDialog::on_maxOffset_valueChanged(int value)
{
    m_params.maxOffset = value;
    markOffsets();
}

void ScatterViewDialog::markOffsets()
{
    // Both 0 means the file's own range; otherwise the minimum must lie below the maximum, so 100
    // and 100 is pink while 0 and 0 is white. checkSettings refuses exactly the pink cases.
    const bool usable = (m_params.minOffset == 0 && m_params.maxOffset == 0)
        || m_params.minOffset < m_params.maxOffset;
    const QString sheet = QLatin1String(usable ? White : Pink);
    m_form->minOffset->setStyleSheet(sheet);
    m_form->maxOffset->setStyleSheet(sheet);
}

void ScatterViewDialog::on_plotCorrectFB_clicked()
{
    // Each radio slot clears the other two flags, so exactly one of the three is true after a
    // click.
    m_params.plotCorrectFB = true;
    m_params.plotErrorFB = false;
    m_params.plotAllFB = false;
}

void ScatterViewDialog::on_plotErrorFB_clicked()
{
    m_params.plotCorrectFB = false;
    m_params.plotErrorFB = true;
    m_params.plotAllFB = false;
}

void ScatterViewDialog::on_plotAllFB_clicked()
{
    m_params.plotCorrectFB = false;
    m_params.plotErrorFB = false;
    m_params.plotAllFB = true;
}

bool ScatterViewDialog::checkSettings()
{
    const int low = m_params.minOffset;
    const int high = m_params.maxOffset;
    // The same rule as markOffsets: a reversed range, or equal bounds other than 0 and 0, is
    // refused and the focus goes to the minimum.
    if (low > high || (low == high && low != 0)) {
        ScatterViewMessage::critical(this, tr("Error: the offset range is illegal."),
                                     QStringLiteral(":/resource/images/logo_16x16.png"));
        m_form->minOffset->setFocus();
        return false;
    }
    QFile file(m_params.fbName);
    if (!file.open(QIODevice::ReadOnly)) {
        KvMessageBox::critical(this, tr("Error"),
                               tr("Error: fail to open the file: %1").arg(m_params.fbName),
                               QMessageBox::Close);
        return false;
    }
    // The buffer starts zeroed, so a file shorter than a header leaves its remaining bytes at 0
    // when readHeader decodes them.
    char bytes[KvFBRecord::HeaderBytes] = {};
    file.read(bytes, sizeof bytes);
    file.close();
    const KvFBHeader header = KvFBRecord::readHeader(bytes);
    // The header's own offset range must start at 0 or above and must not be empty.
    if (header.minOff >= 0 && header.minOff < header.maxOff)
        return true;
    ScatterViewMessage::critical(this, tr("Error: the input file is illegal."),
                                 QStringLiteral(":/resource/images/logo.ico"));
    return false;
}

void ScatterViewDialog::accept()
{
    // Both refusal and success leave the dialog open, since this override never calls the base
    // accept.
    if (!checkSettings())
        return;
    saveSettings();
    // The window has no parent and gets its own copy of m_params; WA_DeleteOnClose frees it when
    // it is closed, so several can be open at once.
    auto *window = new ScatterViewMap(m_params);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}
