#ifndef KVABSTRACTFILEPARSER_H
#define KVABSTRACTFILEPARSER_H

#include "KvBaseGlobal.h"

#include <QObject>
#include <QString>

//! The root of the file parsers: one file name, a hook for its change, and a signal for
//! changes of the parsed data. Lives in the thread that created it.
class KVBASE_EXPORT KvAbstractFileParser : public QObject
{
    Q_OBJECT

public:
    //! Stores the name; opens nothing.
    explicit KvAbstractFileParser(const QString &fileName, QObject *parent = nullptr);
    ~KvAbstractFileParser() override;

    const QString &fileName() const;
    //! Stores a name that differs (exact comparison) from the current one and calls
    //! fileNameChanged(); the same name does nothing.
    void setFileName(const QString &fileName);

    //! Emits dataChanged(); called after the parsed data changed.
    void notifyChanged();

signals:
    void dataChanged();

protected:
    virtual void fileNameChanged() = 0;

private:
    class KvAbstractFileParserPrivate;
    KvAbstractFileParserPrivate *d;
};

#endif
