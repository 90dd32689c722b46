/*
 * Drives a shot-table widget found by object names and reads back what it shows as strings, so a
 * test can be written as a list of text steps. run() sends each step to the widget's button slots
 * or combo box, compares check lines through the caller's reader, and after every line rechecks
 * the model and the view's settings. itemsOfTableShownBy() polls the top-level widgets from a
 * timer while the caller's open() runs, so it only sees a table while open() keeps an event loop
 * turning.
 */
#include "KvShotTableScript.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QHeaderView>
#include <QMap>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

const QTableView *viewOf(const QWidget *table)
{
    return table->findChild<QTableView *>(QStringLiteral("tableView"));
}

QComboBox *comboOf(const QWidget *table)
{
    return table->findChild<QComboBox *>(QStringLiteral("ffidCombo"));
}

QString itemsOf(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts.join(QLatin1Char('|'));
}

bool isRed(const QModelIndex &index)
{
    const QBrush brush = index.data(Qt::ForegroundRole).value<QBrush>();
    // Only an opaque, solid, pure red brush counts; a default foreground or any other colour or
    // pattern does not.
    return brush.style() == Qt::SolidPattern && brush.color() == QColor(255, 0, 0, 255);
}

} // namespace

QString KvShotTableScript::buttonStates(const QWidget *table)
{
    QString states;
    for (const char *name : {"toStartButton", "bulkDownButton", "downButton", "upButton",
                             "bulkUpButton", "toEndButton"})
        states += table->findChild<QPushButton *>(QLatin1String(name))->isEnabled() ? '1' : '0';
    return states;
}

QString KvShotTableScript::redColumns(const QAbstractItemModel *model)
{
    QStringList columns;
    for (int c = 0; c < model->columnCount(); ++c) {
        // Starting from rowCount() > 0 keeps a column out when the model has no rows, where the
        // empty loop would otherwise leave it counted as red.
        bool red = model->rowCount() > 0;
        for (int r = 0; r < model->rowCount(); ++r)
            red = red && isRed(model->index(r, c));
        if (red)
            columns << QString::number(c);
    }
    return columns.join(QLatin1Char(','));
}

std::optional<QString> KvShotTableScript::observe(const QWidget *table, const QString &key)
{
    const QTableView *view = viewOf(table);
    const QAbstractItemModel *model = view->model();
    const QComboBox *combo = comboOf(table);
    const auto tip = [table](const char *name) {
        return table->findChild<QPushButton *>(QLatin1String(name))->toolTip();
    };
    if (key == QLatin1String("rows"))
        return QString::number(model->rowCount());
    if (key == QLatin1String("index"))
        return QString::number(combo->currentIndex());
    if (key == QLatin1String("count"))
        return QString::number(combo->count());
    if (key.startsWith(QLatin1String("item")))
        return combo->itemText(key.mid(4).toInt());
    if (key == QLatin1String("buttons"))
        return buttonStates(table);
    if (key == QLatin1String("red"))
        return redColumns(model);
    if (key.startsWith(QLatin1String("cell"))) {
        // Missing parts read as 0 through QStringList::value, and an invalid model index gives an
        // empty string.
        const QStringList at = key.mid(4).split(QLatin1Char(','));
        return model->index(at.value(0).toInt(), at.value(1).toInt()).data().toString();
    }
    if (key.startsWith(QLatin1String("title")))
        return model->headerData(key.mid(5).toInt(), Qt::Horizontal).toString();
    if (key.startsWith(QLatin1String("width")))
        return QString::number(view->columnWidth(key.mid(5).toInt()));
    if (key == QLatin1String("tipup"))
        return tip("bulkUpButton");
    if (key == QLatin1String("tipdown"))
        return tip("bulkDownButton");
    return std::nullopt;
}

void KvShotTableScript::run(QWidget *table, const QStringList &script,
                            const std::function<QString(const QString &key)> &read,
                            const QString &at)
{
    const QTableView *view = viewOf(table);
    QComboBox *combo = comboOf(table);
    const QMap<QString, QString> buttons{{"start", "toStartButton"}, {"bulkdown", "bulkDownButton"},
                                         {"down", "downButton"},     {"up", "upButton"},
                                         {"bulkup", "bulkUpButton"}, {"end", "toEndButton"}};
    for (const QString &line : script) {
        if (line.startsWith(QLatin1Char('?'))) {
            // The key is the text between "?" and the first "=", and the expected value is
            // everything after that "=", so a value may itself contain "=".
            const QString key = line.mid(1).section(QLatin1Char('='), 0, 0);
            QString expected = line.section(QLatin1Char('='), 1);
            expected.replace(QLatin1Char('@'), at);
            // On a mismatch QCOMPARE returns from run(), so the remaining lines of the script are
            // not executed.
            QCOMPARE(read(key), expected);
        } else if (line.startsWith(QLatin1String("select:"))) {
            combo->setCurrentIndex(line.mid(7).toInt());
        } else {
            // Any other line is a button name; invokeMethod calls the on_<name>_clicked slot
            // directly, so a disabled button still acts, and an unknown name maps to an empty slot
            // name whose call fails the check.
            QVERIFY(QMetaObject::invokeMethod(
                table, qPrintable(QStringLiteral("on_%1_clicked").arg(buttons.value(line)))));
        }
        // The tester checks the current model as it is built and is destroyed at the end of the
        // iteration, so each line gets a fresh check.
        QAbstractItemModelTester tester(view->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        Q_UNUSED(tester);
        QVERIFY(view->editTriggers() == QAbstractItemView::NoEditTriggers);
        QVERIFY(view->verticalHeader()->isHidden());
    }
}

QString KvShotTableScript::itemsOfTableShownBy(const char *tableClass,
                                               const std::function<void()> &open)
{
    QString items = QStringLiteral("none");
    // The timer only fires while open() turns an event loop; if open() returns without one, the
    // result stays "none".
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->inherits(tableClass) || !widget->isVisible())
                continue;
            // Stopping before reading means only the first visible matching table is read and
            // closed.
            poll.stop();
            items = itemsOf(comboOf(widget));
            widget->close();
            return;
        }
    });
    poll.start();
    open();
    return items;
}
