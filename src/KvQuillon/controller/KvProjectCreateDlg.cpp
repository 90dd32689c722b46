/*
 * check paints the name and folder fields and enables OK on every setting change. It runs once
 * more in accept, before fillDefine copies the fields into the record that insertProject stores.
 * The record is read back through define() once the dialog is accepted.
 */
#include "KvProjectCreateDlg.h"

#include "KvDataFolder.h"
#include "KvFileDialog.h"
#include "KvMessageBox.h"
#include "KvProjectDefine.h"
#include "KvProjectDefineNode.h"
#include "KvUserDefineNode.h"
#include "ui_KvProjectCreateDlg.h"

#include <QDir>

namespace {

// Colours the typed text of the field through its palette's Text role.
void setTextColor(QWidget *field, const QColor &color)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, color);
    field->setPalette(palette);
}

bool nameTaken(const QString &name)
{
    // Reads every project through a fresh KvProjectDefineNode on each check and compares names
    // exactly, case included.
    const QVector<KvProjectDefine> projects = KvProjectDefineNode().projects();
    return std::any_of(projects.cbegin(), projects.cend(),
                       [&](const KvProjectDefine &project) { return project.name == name; });
}

} // namespace

class KvProjectCreateDlgPrivate
{
public:
    explicit KvProjectCreateDlgPrivate(KvProjectCreateDlg *owner)
        : q(owner)
    {
    }

    //! Paints the fields and returns whether OK may store what they hold.
    bool check();
    void fillDefine();

    KvProjectCreateDlg *q;
    Ui::KvProjectCreateDlg ui;
    KvProjectDefine define;
};

bool KvProjectCreateDlgPrivate::check()
{
    // The name is trimmed here and in fillDefine, so " A " clashes with a stored "A".
    const QString name = ui.txtProjectName->text().trimmed();
    const bool taken = !name.isEmpty() && nameTaken(name);
    setTextColor(ui.txtProjectName, taken ? Qt::red : Qt::black);

    const QString folder = ui.txtDataPath->text().trimmed();
    const bool folderExists = KvDataFolder::exists(folder);
    // An empty field is not worth a warning colour, but it still blocks OK.
    setTextColor(ui.txtDataPath, folder.isEmpty() || folderExists ? Qt::black : Qt::red);

    // An empty name blocks OK without turning red, like the empty folder.
    const bool good = !name.isEmpty() && !taken && folderExists;
    ui.btnOk->setEnabled(good);
    return good;
}

void KvProjectCreateDlgPrivate::fillDefine()
{
    define.name = ui.txtProjectName->text().trimmed();
    define.user_id = KvUserDefineNode::instance().userID();
    define.data_path = KvDataFolder::clean(ui.txtDataPath->text());
    define.description = ui.txtDescription->toPlainText().trimmed();
    // The creation time is taken at OK, not when the dialog opened.
    define.creation_time = QDateTime::currentDateTime();
}

KvProjectCreateDlg::KvProjectCreateDlg(QWidget *parent)
    : KvDialog(parent)
    , d(new KvProjectCreateDlgPrivate(this))
{
    d->ui.setupUi(this);
    // The field starts as the home path in the "/" form.
    d->ui.txtDataPath->setText(QDir::home().path());
}

KvProjectCreateDlg::~KvProjectCreateDlg() = default;

const KvProjectDefine &KvProjectCreateDlg::define() const
{
    return d->define;
}

void KvProjectCreateDlg::accept()
{
    // OK is enabled only for good input; a direct call must not store anything less.
    if (!d->check())
        return;
    d->fillDefine();
    // A negative id means the insert failed. The record then keeps the typed values and its old
    // id, and the dialog stays open.
    const int id = KvProjectDefineNode().insertProject(d->define);
    if (id < 0) {
        KvMessageBox::warning(this, QObject::tr("Warning"),
                              QObject::tr("Cannot create new project!"), QMessageBox::Ok,
                              QMessageBox::Ok);
        return;
    }
    d->define.id = id;
    KvDialog::accept();
}

QString KvProjectCreateDlg::helpIndex() const
{
    return QStringLiteral("o_cover.html");
}

void KvProjectCreateDlg::slotSettingChanged()
{
    d->check();
}

void KvProjectCreateDlg::on_btnPathSelect_clicked(bool)
{
    const QString folder = KvFileDialog::getExistingDirectory(
        this, QObject::tr("Select Data Path..."), QDir::homePath());
    // A cancelled folder dialog returns an empty string and leaves the field unchanged.
    if (!folder.isEmpty())
        d->ui.txtDataPath->setText(QDir::fromNativeSeparators(folder));
}
