#ifndef KVQUILLONTESTSUPPORT_H
#define KVQUILLONTESTSUPPORT_H

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

//! What the main-window tests share: the base library started as the program starts it,
//! modal dialogs driven from inside their event loop, URLs caught instead of opened, and
//! the folder of the pictures kept for review.
namespace KvQuillonTestSupport {

//! The program's names, an initialised base library and the built translations; again
//! after a test finished the library.
void startBaseLibrary();

//! Runs \a check on the next modal widget while \a open runs its event loop, then closes
//! that widget (unless \a check did). False when no modal widget appeared.
bool onModal(const std::function<void()> &open, const std::function<void(QWidget *)> &check);

//! "$KV_BIN_DIR/../artifacts/<name>", its folder created.
QString artifact(const QString &name);

} // namespace KvQuillonTestSupport

//! While it lives, the desktop's URL handler for \a scheme is this object: it keeps the
//! URLs that would have been opened.
class KvUrlCatcher : public QObject
{
    Q_OBJECT

public:
    explicit KvUrlCatcher(const QString &scheme);
    ~KvUrlCatcher() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url);

private:
    QString m_scheme;
};

#endif
