#ifndef CUSTOMTEXTEDIT_H
#define CUSTOMTEXTEDIT_H

#include "KvQuillonGlobal.h"

#include <QTextEdit>

class QMenu;

//! The console's text area: its context menu offers "Clear" below the standard entries.
class KVQUILLON_EXPORT CustomTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit CustomTextEdit(QWidget *parent = nullptr);

    //! Small, so that the dock decides the height.
    QSize sizeHint() const override;

    //! The standard context menu with a separator and "Clear"; the caller owns it.
    QMenu *createContextMenu();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};

#endif
