/*
 * A line editor that, on each text change, tests whether the text names an existing path,
 * recolours the text to match and emits validChanged.
 */
#include "KvFileLineEdit.h"

#include <QFile>

KvFileLineEdit::KvFileLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &KvFileLineEdit::slotTextChanged);
}

void KvFileLineEdit::slotTextChanged(const QString &text)
{
    const bool exists = QFile::exists(text);
    QPalette colours = palette();
    colours.setBrush(QPalette::All, QPalette::Text, QBrush(exists ? Qt::black : Qt::red));
    setPalette(colours);
    emit validChanged(exists);
}
