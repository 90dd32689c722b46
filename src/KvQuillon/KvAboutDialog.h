#ifndef KVABOUTDIALOG_H
#define KVABOUTDIALOG_H

#include <QDialog>

namespace Ui {
class KvAboutDialog;
}

//! The about box of the Help menu: the logo beside the product name, version, legal notice
//! and the maker's site. A click on the logo or the background closes it; clicks in the
//! text follow its link.
class KvAboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit KvAboutDialog(QWidget *parent = nullptr);
    ~KvAboutDialog() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    Ui::KvAboutDialog *ui;
};

#endif
