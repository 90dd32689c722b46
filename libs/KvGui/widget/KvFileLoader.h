#ifndef KVFILELOADER_H
#define KVFILELOADER_H

#include "KvGuiGlobal.h"

#include <QScopedPointer>
#include <QWidget>

class KvFileLoaderPrivate;

//! One row for choosing a file: a caption, the chosen name and a button that opens a file
//! dialog in the current project's data folder. The name is chosen, not typed, unless the
//! field is made editable.
class KVGUI_EXPORT KvFileLoader : public QWidget
{
    Q_OBJECT

public:
    explicit KvFileLoader(QWidget *parent = nullptr);
    ~KvFileLoader() override;

    void setCaption(const QString &text);
    //! The file dialog's filter, in its syntax ("SEG-Y (*.sgy *.segy)"); all files at start.
    void setFilter(const QString &filter);
    //! Whether the name can also be typed into the field.
    void setFilenameEditable(bool flag);

signals:
    //! Every change of the field's text.
    void filenameChanged(const QString &filename);

private slots:
    void on_loadBtn_clicked();

private:
    QScopedPointer<KvFileLoaderPrivate> d;
};

#endif
