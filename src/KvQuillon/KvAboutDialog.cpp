#include "KvAboutDialog.h"

#include "ui_KvAboutDialog.h"

#include <QEvent>

KvAboutDialog::KvAboutDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::KvAboutDialog)
{
    ui->setupUi(this);
    ui->label->installEventFilter(this);
    // A translation may name the build's word size as "(x"; the English text does not.
    QString html = ui->textBrowser->toHtml();
    html.replace(QStringLiteral("(x"), QLatin1Char('(') + QString::number(QSysInfo::WordSize));
    ui->textBrowser->setHtml(html);
}

KvAboutDialog::~KvAboutDialog()
{
    delete ui;
}

bool KvAboutDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        close();
    return QDialog::eventFilter(watched, event);
}

void KvAboutDialog::mousePressEvent(QMouseEvent *)
{
    close();
}
