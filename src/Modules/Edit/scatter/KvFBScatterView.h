#ifndef KVFBSCATTERVIEW_H
#define KVFBSCATTERVIEW_H

#include <QDialog>
#include <QScopedPointer>

class KvFBScatterViewPrivate;

//! "FB Scatterview": the first breaks of one file as offset against first-break time, with
//! the file's record count, on a plot with a selection polygon (KvScatterView).
//!
//! The file comes only from the open-file dialog of "<>"; each new name replaces the points
//! and clears the three percentages, which nothing else sets. The file is read whole in the
//! GUI thread and written never; Save and Save as... do nothing. No F1 help.
class KvFBScatterView : public QDialog
{
    Q_OBJECT

public:
    explicit KvFBScatterView(QWidget *parent = nullptr);
    ~KvFBScatterView() override;

private slots:
    void on_loadFile_clicked();
    void on_save_clicked();
    void on_saveAs_clicked();
    void on_filename_textChanged(const QString &path);

private:
    friend class KvFBScatterViewPrivate;
    QScopedPointer<KvFBScatterViewPrivate> d;
};

#endif
