/*
 * Shows a modal critical box with the tool's title, the given text and window icon, and one
 * fixed-size OK button.
 */
#include "ScatterViewMessage.h"

#include "KvMessageBox.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>

void ScatterViewMessage::critical(QWidget *parent, const QString &text, const QString &icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(QCoreApplication::translate("ScatterView", "Offset-FB ScatterView"));
    box.setWindowIcon(QIcon(icon));
    box.setIcon(QMessageBox::Critical);
    box.setText(text);
    auto *ok = new QPushButton(QCoreApplication::translate("ScatterView", "OK"));
    ok->setFixedSize(85, 27);
    box.addButton(ok, QMessageBox::YesRole);
    // A spacer 300 pixels wide across every column of a new bottom row keeps the box at least that
    // wide; a layout that is not a grid gets no spacer.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        grid->addItem(new QSpacerItem(300, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    KvMessageBox::exec(box);
}
