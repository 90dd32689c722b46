#ifndef TOOLCRITICALBOX_H
#define TOOLCRITICALBOX_H

#include <QCoreApplication>
#include <QString>

class QWidget;

//! The Critical error box that the tool dialogs share: the logo as window icon (the bundle
//! has no 16-pixel one), one "OK" of 85 x 27 with the Yes role, and a last row 300 pixels
//! wide that widens the box. Run modally through KvMessageBox.
class ToolCriticalBox
{
    Q_DECLARE_TR_FUNCTIONS(ToolCriticalBox)

public:
    static void exec(QWidget *parent, const QString &title, const QString &text);
};

#endif
