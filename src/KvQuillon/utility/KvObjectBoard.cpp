/*
 * A two-label widget built in code. The private part stores the caller's name and title, and every
 * change pushes both into the labels through refresh.
 */
#include "KvObjectBoard.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMetaObject>

namespace {

//! The board's form, laid out as a designer form would be.
struct KvObjectBoardForm
{
    // A name the caller already set on the widget is kept.
    void setupUi(QWidget *board)
    {
        if (board->objectName().isEmpty())
            board->setObjectName(QStringLiteral("KvObjectBoard"));
        board->resize(94, 20);
        board->setWindowTitle(KvObjectBoard::tr("Form"));

        gridLayout = new QGridLayout(board);
        gridLayout->setObjectName(QStringLiteral("gridLayout"));
        // No top or bottom margin, so the strip stays at the title label's height of 20.
        gridLayout->setContentsMargins(6, 0, 6, 0);

        objectName = new QLabel(KvObjectBoard::tr("ObjectName"), board);
        objectName->setObjectName(QStringLiteral("objectName"));
        gridLayout->addWidget(objectName, 0, 0);

        objectTitle = new QLabel(board);
        objectTitle->setObjectName(QStringLiteral("objectTitle"));
        objectTitle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        objectTitle->setMinimumSize(0, 20);
        objectTitle->setFrameShape(QFrame::Box);
        objectTitle->setFrameShadow(QFrame::Sunken);
        gridLayout->addWidget(objectTitle, 0, 1);

        QMetaObject::connectSlotsByName(board);
    }

    QGridLayout *gridLayout = nullptr;
    QLabel *objectName = nullptr;
    QLabel *objectTitle = nullptr;
};

} // namespace

class KvObjectBoardPrivate
{
public:
    explicit KvObjectBoardPrivate(KvObjectBoard *owner)
        : owner(owner)
    {
    }

    // Sets both labels each time, so a change of either keeps the other in step.
    void refresh()
    {
        form.objectName->setText(name);
        form.objectTitle->setText(title);
    }

    KvObjectBoard *owner;
    KvObjectBoardForm form;
    QString name;
    QString title;
};

KvObjectBoard::KvObjectBoard(const QString &name, QWidget *parent)
    : QWidget(parent)
    , d(new KvObjectBoardPrivate(this))
{
    d->form.setupUi(this);
    // An empty name equals the stored empty name, so refresh is skipped and the label keeps the
    // form's own text.
    setName(name);
}

KvObjectBoard::~KvObjectBoard() = default;

void KvObjectBoard::setName(const QString &name)
{
    // An unchanged name returns early, with no relabelling.
    if (name == d->name)
        return;
    d->name = name;
    d->refresh();
}

QString KvObjectBoard::title() const
{
    return d->title;
}

void KvObjectBoard::setTitle(const QString &title)
{
    if (title == d->title)
        return;
    d->title = title;
    d->refresh();
}

void KvObjectBoard::changeEvent(QEvent *event)
{
    // The stored texts are the caller's; the form's own are not translated again.
    if (event->type() == QEvent::LanguageChange)
        d->refresh();
    QWidget::changeEvent(event);
}
