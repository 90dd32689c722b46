#ifndef KVSHORTREADFILE_H
#define KVSHORTREADFILE_H

#include <QString>

//! A file whose reads end before the size it gives, as one that another program cuts short
//! while it is read, for a reader whose file is opened where no test can reach in between
//! (a tool job's index): a link to a kernel attribute file, which gives the size of a page
//! and holds a few bytes of text. Not every system has one; a test skips without it.
class KvShortReadFile
{
public:
    //! Looks for an attribute file whose size is a whole number of \a unit bytes.
    explicit KvShortReadFile(int unit);

    bool isValid() const { return !m_target.isEmpty(); }
    //! The size the file gives: whole units, of which a read gets less than one.
    qint64 size() const { return m_size; }
    //! Puts at \a path (which must not exist) a link to the file; false when there is none.
    bool linkAs(const QString &path) const;

private:
    QString m_target;
    qint64 m_size = 0;
};

#endif
