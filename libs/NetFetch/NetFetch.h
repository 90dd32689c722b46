#ifndef NETFETCH_H
#define NETFETCH_H

#include "NetFetchGlobal.h"

#include <QObject>
#include <QString>
#include <QUrl>

//! Blocking HTTP(S) GET for callers on worker threads that need only the response body.
//!
//! Every call runs its own network manager in a local event loop of the calling thread, so
//! the object may be used from any thread, one call at a time. On the GUI thread the local
//! loop would dispatch other events while it waits; call it from a worker thread.
class NETFETCH_EXPORT NetFetch : public QObject
{
    Q_OBJECT

public:
    //! Time-out of a whole request, connection to last byte, unless changed.
    static constexpr int DefaultTimeout = 10000;

    explicit NetFetch(QObject *parent = nullptr);
    ~NetFetch() override;

    //! Fetches \a url with GET and returns the body decoded as UTF-8. Redirects are followed
    //! unless they lead from https to http. Gives an empty string when the address is not
    //! http or https, on any network error, on a final status outside 200-299 and when the
    //! reply has not ended within the time-out.
    QString getSync(QUrl url);

    //! Time-out in milliseconds for the calls of this object; taken from defaultTimeout()
    //! when the object is made.
    int timeout() const;
    void setTimeout(int msecs);

    //! Time-out given to objects made from now on, in every thread.
    static int defaultTimeout();
    static void setDefaultTimeout(int msecs);

private:
    int m_timeout;
};

#endif
