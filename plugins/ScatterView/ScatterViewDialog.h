#ifndef SCATTERVIEWDIALOG_H
#define SCATTERVIEWDIALOG_H

#include "KvDialog.h"
#include "ScatterViewParams.h"

#include <memory>

namespace Ui {
class ScatterViewDialog;
}

//! Chooses the first-break file, the offset range and the kind of first breaks to plot. OK
//! checks the range and the file's header, stores the options as project values and opens
//! one more plot window; the dialog stays open for the next one.
class ScatterViewDialog : public KvDialog
{
    Q_OBJECT

public:
    explicit ScatterViewDialog(QWidget *parent = nullptr);
    ~ScatterViewDialog() override;

public slots:
    void accept() override;

protected:
    QString helpIndex() const override;

private slots:
    void on_fbName_textChanged();
    void on_openButton_clicked();
    void on_minOffset_valueChanged(int value);
    void on_maxOffset_valueChanged(int value);
    void on_plotCorrectFB_clicked();
    void on_plotErrorFB_clicked();
    void on_plotAllFB_clicked();

private:
    void loadSettings();
    void saveSettings() const;
    void updateWidgets();
    //! The offset range, then the file's header; each refusal is shown in a box.
    bool checkSettings();
    //! White while the range is usable (both 0, or minimum below maximum), else pink.
    void markOffsets();

    std::unique_ptr<Ui::ScatterViewDialog> m_form;
    ScatterViewParams m_params;
    QString m_dataFolder;
};

#endif
