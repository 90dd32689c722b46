#ifndef KVFILESIZELIMIT_H
#define KVFILESIZELIMIT_H

#include <QtGlobal>

//! While it lives, files of this process cannot grow beyond \a bytes, as on a full disk: a
//! write past the limit fails with EFBIG, SIGXFSZ being ignored, instead of ending the
//! process. The limit and the signal's handler before it come back when it goes.
class KvFileSizeLimit
{
public:
    explicit KvFileSizeLimit(qint64 bytes);
    ~KvFileSizeLimit();
    KvFileSizeLimit(const KvFileSizeLimit &) = delete;
    KvFileSizeLimit &operator=(const KvFileSizeLimit &) = delete;

    //! False when the system refused the limit.
    bool isSet() const { return m_set; }

private:
    void (*m_handler)(int);
    quint64 m_savedCurrent = 0;
    quint64 m_savedMaximum = 0;
    bool m_set = false;
};

#endif
