/*
 * A text editor that takes dropped files either as lines of names or as content, chosen by the
 * text type kept in the private part next to the suffix filter. dropEvent tests each URL with
 * KvFileDrop and then either appends the name or calls load. load reads the file in the locale's
 * encoding and emits fileChanged.
 */
#include "KvDropableTextEdit.h"

#include "KvFileDrop.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTextCodec>
#include <QUrl>

class KvDropableTextEditPrivate
{
public:
    int textType = 0;
    QStringList filter;
};

KvDropableTextEdit::KvDropableTextEdit(QWidget *parent)
    : QTextEdit(parent)
    , d(new KvDropableTextEditPrivate)
{
    setAcceptDrops(true);
}

KvDropableTextEdit::~KvDropableTextEdit() = default;

void KvDropableTextEdit::setTextType(int type)
{
    d->textType = type;
}

int KvDropableTextEdit::textType() const
{
    return d->textType;
}

void KvDropableTextEdit::setFilter(const QStringList &filter)
{
    d->filter = filter;
}

const QStringList &KvDropableTextEdit::filter() const
{
    return d->filter;
}

void KvDropableTextEdit::dragEnterEvent(QDragEnterEvent *event)
{
    KvFileDrop::dragEnter(this, event);
}

void KvDropableTextEdit::dragMoveEvent(QDragMoveEvent *event)
{
    KvFileDrop::dragMove(event);
}

void KvDropableTextEdit::dragLeaveEvent(QDragLeaveEvent *event)
{
    KvFileDrop::dragLeave(event);
}

void KvDropableTextEdit::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (data && data->hasUrls()) {
        const QList<QUrl> urls = data->urls();
        for (const QUrl &url : urls) {
            const QString name = KvFileDrop::acceptedFile(url, d->filter);
            if (name.isEmpty())
                continue;
            // With several files dropped and a non-zero type, each load replaces the text, so the
            // last readable file is what remains.
            if (d->textType == 0)
                append(name);
            else
                load(name);
        }
    }
    KvFileDrop::dropped(this, event);
}

void KvDropableTextEdit::load(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened is skipped: the text stays as it was and no signal is sent.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    setText(QTextCodec::codecForLocale()->toUnicode(file.readAll()));
    file.close();
    emit fileChanged(fileName);
}
