/*
 * Shows a caption, a filename field and a load button. The button opens a file dialog in the
 * project's data folder under the stored filter and writes the trimmed choice into the field.
 * Every text change of the field, typed or set, is re-emitted as filenameChanged.
 */
#include "KvFileLoader.h"

#include "KvFileDialog.h"
#include "KvProjectManager.h"

#include "ui_KvFileLoader.h"


class KvFileLoaderPrivate
{
public:
    explicit KvFileLoaderPrivate(KvFileLoader *owner)
        : owner(owner)
        , filter(KvFileLoader::tr("All Files (*.*)"))
    {
    }

    KvFileLoader *owner;
    Ui::KvFileLoader ui;
    QString filter;
};

KvFileLoader::KvFileLoader(QWidget *parent)
    : QWidget(parent)
    , d(new KvFileLoaderPrivate(this))
{
    d->ui.setupUi(this);
    connect(d->ui.filename, &QLineEdit::textChanged, this, &KvFileLoader::filenameChanged);
}

KvFileLoader::~KvFileLoader() = default;

void KvFileLoader::setCaption(const QString &text)
{
    d->ui.caption->setText(text);
}

void KvFileLoader::setFilter(const QString &filter)
{
    d->filter = filter;
}

void KvFileLoader::setFilenameEditable(bool flag)
{
    d->ui.filename->setReadOnly(!flag);
}

void KvFileLoader::on_loadBtn_clicked()
{
    // The caption text is appended directly after "Open", with no separator added.
    const QString caption = tr("Open") + d->ui.caption->text();
    const QString folder = KvProjectManager::instance().define().data_path;
    const QString chosen = KvFileDialog::getOpenFileName(this, caption, folder, d->filter);
    // A cancelled dialog returns an empty name, and the field keeps its text.
    if (!chosen.isEmpty())
        d->ui.filename->setText(chosen.trimmed());
}
