/*
 * Keeps a list of file names in a string model and shows it through a delegate that colours
 * missing files; dropped files add names. The private part owns the filter, model and delegate,
 * and the view only points at them. Drag feedback and the test of each dropped URL come from
 * KvFileDrop; dropEvent merges the accepted names into the model's list.
 */
#include "KvDropableListView.h"

#include "KvFileDrop.h"
#include "KvFileItemDelegate.h"

#include <QDropEvent>
#include <QMimeData>
#include <QStringListModel>
#include <QUrl>

class KvDropableListViewPrivate
{
public:
    QStringList filter;
    QStringListModel model;
    KvFileItemDelegate delegate;
};

KvDropableListView::KvDropableListView(QWidget *parent)
    : QListView(parent)
    , d(new KvDropableListViewPrivate)
{
    setModel(&d->model);
    setItemDelegate(&d->delegate);
    setAcceptDrops(true);
}

KvDropableListView::~KvDropableListView()
{
    // The view lets go of its model and delegate before they go with the private part.
    setModel(nullptr);
    setItemDelegate(nullptr);
}

void KvDropableListView::setFilter(const QStringList &filter)
{
    d->filter = filter;
}

const QStringList &KvDropableListView::filter() const
{
    return d->filter;
}

QStringListModel *KvDropableListView::stringListModel() const
{
    return &d->model;
}

void KvDropableListView::dragEnterEvent(QDragEnterEvent *event)
{
    KvFileDrop::dragEnter(this, event);
}

void KvDropableListView::dragMoveEvent(QDragMoveEvent *event)
{
    KvFileDrop::dragMove(event);
}

void KvDropableListView::dragLeaveEvent(QDragLeaveEvent *event)
{
    KvFileDrop::dragLeave(event);
}

void KvDropableListView::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data && data->hasUrls()) {
        // Starts from the current list, so a drop appends. A name already present, or repeated
        // within the same drop, is skipped: list [a.sgy] with a drop of a.sgy and b.sgy gives
        // [a.sgy, b.sgy].
        QStringList names = d->model.stringList();
        const QList<QUrl> urls = data->urls();
        for (const QUrl &url : urls) {
            const QString name = KvFileDrop::acceptedFile(url, d->filter);
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
        d->model.setStringList(names);
    }
    // Runs for every drop, including one with no URLs, so the background role is reset each time.
    KvFileDrop::dropped(this, event);
}
