/*
 * A dialog with twelve designed rows, each a label, frame, line edit and button, found by object
 * name. The constructor maps each row's widgets by number, labels the rows in use and hides the
 * frames of the rest. Every button runs getOpenFilename, which finds its row from the sender's
 * name and fills that row's line edit.
 */
#include "KvFilesInputDlg.h"
#include "ui_KvFilesInputDlg.h"

#include "KvFileDialog.h"

#include <QMap>

namespace {

const int RowCount = 12;

// The row number that an object name such as "txt_03" carries, with its kind ("txt");
// 0 when the name has no such form.
int rowOf(const QString &objectName, QString *kind)
{
    const QStringList parts = objectName.split(QLatin1Char('_'));
    // Exactly one underscore is needed, so "txt" or "txt_3_a" gives 0. For example, "btn_07" gives
    // row 7 and kind "btn", while "txt_13" gives 0 because only rows 1 to 12 exist.
    if (parts.size() != 2)
        return 0;
    bool ok = false;
    const int row = parts.at(1).toInt(&ok, 10);
    if (!ok || row < 1 || row > RowCount)
        return 0;
    *kind = parts.at(0);
    return row;
}

} // namespace

class KvFilesInputDlgPrivate
{
public:
    void findRows(QObject *top);

    QStringList labels;
    QStringList filters;
    QMap<int, QLabel *> labelRows;
    QMap<int, QFrame *> frameRows;
    QMap<int, QLineEdit *> nameRows;
    QMap<int, QPushButton *> buttonRows;
    Ui::KvFilesInputDlg form;
};

void KvFilesInputDlgPrivate::findRows(QObject *top)
{
    // findChildren searches recursively, so widgets nested inside the frames are found. A later
    // object of the same kind and row replaces the earlier one in its map.
    const QList<QObject *> objects = top->findChildren<QObject *>();
    for (QObject *object : objects) {
        QString kind;
        const int row = rowOf(object->objectName(), &kind);
        if (row == 0)
            continue;
        if (kind == QLatin1String("label"))
            labelRows.insert(row, qobject_cast<QLabel *>(object));
        else if (kind == QLatin1String("frame"))
            frameRows.insert(row, qobject_cast<QFrame *>(object));
        else if (kind == QLatin1String("txt"))
            nameRows.insert(row, qobject_cast<QLineEdit *>(object));
        else if (kind == QLatin1String("btn"))
            buttonRows.insert(row, qobject_cast<QPushButton *>(object));
    }
}

KvFilesInputDlg::KvFilesInputDlg(const QStringList &labels, const QStringList &filters,
                                 QWidget *parent)
    : QDialog(parent)
    , d(new KvFilesInputDlgPrivate)
{
    d->form.setupUi(this);
    d->findRows(this);
    // Labels beyond twelve are dropped here, so the row loop and targetFiles stay within the
    // designed rows.
    d->labels = labels.mid(0, RowCount);
    d->filters = filters;
    for (QPushButton *button : qAsConst(d->buttonRows))
        connect(button, &QPushButton::clicked, this, &KvFilesInputDlg::getOpenFilename);
    for (int row = 1; row <= RowCount; ++row) {
        if (row <= d->labels.size())
            d->labelRows.value(row)->setText(d->labels.at(row - 1));
        else
            d->frameRows.value(row)->hide();
    }
    adjustSize();
}

KvFilesInputDlg::~KvFilesInputDlg() = default;

QStringList KvFilesInputDlg::targetFiles() const
{
    QStringList names;
    for (int row = 1; row <= d->labels.size(); ++row)
        names << d->nameRows.value(row)->text().trimmed();
    return names;
}

void KvFilesInputDlg::getOpenFilename()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    QString kind;
    const int row = rowOf(button->objectName(), &kind);
    QLineEdit *name = d->nameRows.value(row);
    if (!name)
        return;
    // A cancelled browse returns an empty name, which replaces what the row held. filters.value
    // gives an empty filter when there are fewer filters than rows.
    name->setText(KvFileDialog::getOpenFileName(this, tr("Open File"), QString(),
                                                d->filters.value(row - 1)));
}
