#ifndef CONFIGBASE_H
#define CONFIGBASE_H

#include <QObject>
#include <QString>

//! The updater configuration "SkarnUpdaterConfig.txt" of the program folder: key=value
//! lines, read into one process-wide map.
//!
//! Rules of a line: every blank is dropped and "#" starts a comment; a line counts only when
//! it splits at "=" into exactly two parts. In a value "/equal;", "/sign;", "/blank;" and
//! "/br;" stand for "=", "#", a blank and a line break; a value with "*" becomes the product
//! of the numbers between them, as a whole number, and in one without "*" "/star;" stands
//! for "*". A key given twice keeps the value of its last line.
//!
//! Loading takes a lock; lookups do not, so the program looks keys up only after its one
//! load has finished.
class ConfigBase : public QObject
{
    Q_OBJECT

public:
    static const char *const FileName;

    //! The configuration file of \a programFolder.
    static QString filePath(const QString &programFolder);

    //! Reads the configuration file of the program folder into the map; see load(path).
    static bool load();

    //! Reads the UTF-8 file \a path into the map: each line that counts replaces the value of
    //! its key. False, with the map as it was, when the file cannot be opened. The map is
    //! never cleared, so keys that the file lacks keep their earlier values.
    static bool load(const QString &path);

    //! The value stored under \a key; empty when there is none.
    static QString value(const QString &key);

private:
    explicit ConfigBase(QObject *parent = nullptr);
};

#endif
