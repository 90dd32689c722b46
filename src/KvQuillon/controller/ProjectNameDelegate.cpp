#include "ProjectNameDelegate.h"

#include "KvProjectDefineNode.h"

#include <QDir>

ProjectNameDelegate::ProjectNameDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

ProjectNameDelegate::~ProjectNameDelegate() = default;

void ProjectNameDelegate::drawDisplay(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QRect &rect, const QString &text) const
{
    const KvProjectDefine project = KvProjectDefineNode().projectByName(text);
    // An empty path is the working folder, which exists: such a project is not painted red.
    if (QDir(project.data_path).exists()) {
        QItemDelegate::drawDisplay(painter, option, rect, text);
        return;
    }
    QStyleOptionViewItem missing(option);
    missing.palette.setColor(QPalette::Text, Qt::red);
    QItemDelegate::drawDisplay(painter, missing, rect, text);
}
