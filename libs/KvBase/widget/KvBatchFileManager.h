#ifndef KVBATCHFILEMANAGER_H
#define KVBATCHFILEMANAGER_H

#include "KvBaseGlobal.h"

#include <QScopedPointer>
#include <QStringList>
#include <QWidget>

class KvBatchFileManagerPrivate;

//! Puts together a list of input files of one kind for a batch operation: files are added
//! through a file dialog, deleted or cleared, shown with full paths or names only, and the
//! list is loaded from and saved to a list file (one full name a line, CR LF between lines,
//! in the local 8-bit encoding).
class KVBASE_EXPORT KvBatchFileManager : public QWidget
{
    Q_OBJECT

public:
    explicit KvBatchFileManager(QWidget *parent = nullptr);
    ~KvBatchFileManager() override;

    //! Names the kind of file (\a typeName, such as "SEGY", and its \a suffixes without the
    //! dot) and fills the list from \a listFile when that is a list file, else from
    //! \a files. Call it once before the widget is used.
    void setTargetInfo(const QString &typeName, const QStringList &suffixes,
                       const QString &listFile, const QStringList &files);

    //! The full names of all rows, top to bottom.
    QStringList targetFiles() const;
    QStringList fileList() const;
    //! The list file's name as typed, trimmed.
    QString listFile() const;

signals:
    //! After every change of the rows and every click on the header (which may sort them).
    void targetFilesChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_btnInput_clicked();
    void on_addBtn_clicked();
    void on_delBtn_clicked();
    void on_clsBtn_clicked();
    void on_saveBtn_clicked();
    void on_saveAsBtn_clicked();
    void on_txtInput_textChanged(const QString &text);
    void slotModelChanged();
    void slotFullPathToggle(bool on);

private:
    QScopedPointer<KvBatchFileManagerPrivate> d;
};

#endif
