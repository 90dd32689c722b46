/*
 * Builds and runs a modal critical-error box with one fixed-size OK button and a spacer row that
 * widens it.
 */
#include "ToolCriticalBox.h"

#include "KvMessageBox.h"

#include <QGridLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>

void ToolCriticalBox::exec(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(parent);
    box.setWindowIcon(QIcon(QStringLiteral(":/resource/images/logo.ico")));
    box.setWindowTitle(title);
    box.setIcon(QMessageBox::Critical);
    box.setText(text);
    auto *ok = new QPushButton(tr("OK"));
    ok->setFixedSize(85, 27);
    box.addButton(ok, QMessageBox::YesRole);
    // The spacer spans all columns in a new last row, keeping the box at least 300 pixels wide. A
    // layout that is not a grid gets no spacer.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        grid->addItem(new QSpacerItem(300, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    KvMessageBox::exec(box);
}
