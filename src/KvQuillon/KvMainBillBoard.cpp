/*
 * Holds the two file-name fields of the form behind a private part; the getters and setters pass
 * straight to the fields, the first-break field is enabled or disabled with its name, and a
 * language change re-translates the form.
 */
#include "KvMainBillBoard.h"

#include "ui_KvMainBillBoard.h"

#include <QEvent>

class KvMainBillBoardPrivate
{
public:
    KvMainBillBoard *q;
    Ui_KvMainBillBoard ui;
};

KvMainBillBoard::KvMainBillBoard(QWidget *parent)
    : QWidget(parent)
    , d(new KvMainBillBoardPrivate{this, {}})
{
    d->ui.setupUi(this);
    // Empties whatever text the form gave the fields.
    clear();
}

KvMainBillBoard::~KvMainBillBoard()
{
    delete d;
}

QString KvMainBillBoard::segyFile() const
{
    return d->ui.segyFile->text();
}

void KvMainBillBoard::setSegyFile(const QString &file)
{
    d->ui.segyFile->setText(file);
}

QString KvMainBillBoard::fbFile() const
{
    return d->ui.fbFile->text();
}

void KvMainBillBoard::setFBFile(const QString &file)
{
    d->ui.fbFile->setText(file);
    // Only this setter changes the enabled state; clear leaves it as it was.
    d->ui.fbFile->setEnabled(!file.isEmpty());
}

void KvMainBillBoard::clear()
{
    d->ui.segyFile->clear();
    d->ui.fbFile->clear();
}

void KvMainBillBoard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        d->ui.retranslateUi(this);
    QWidget::changeEvent(event);
}
