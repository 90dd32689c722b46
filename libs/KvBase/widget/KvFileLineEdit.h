#ifndef KVFILELINEEDIT_H
#define KVFILELINEEDIT_H

#include "KvBaseGlobal.h"

#include <QLineEdit>

//! A one-line editor for a file name. At every change of the text it shows the name in
//! black when a file or folder of that name exists, else in red, and says which by
//! validChanged. The empty text of a new editor is not judged.
class KVBASE_EXPORT KvFileLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit KvFileLineEdit(QWidget *parent = nullptr);

signals:
    //! After every change of the text, also when the answer stays the same.
    void validChanged(bool valid);

private slots:
    void slotTextChanged(const QString &text);
};

#endif
