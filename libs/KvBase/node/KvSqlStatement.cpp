/*
 * Runs statements with '?' placeholders: exec prepares the text, binds the values in list order
 * and executes it. value builds a query on the given connection, runs it through exec and reads
 * column 0 of the first row.
 */
#include "KvSqlStatement.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

bool KvSqlStatement::exec(QSqlQuery &query, const QString &statement, const QVariantList &values)
{
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values) {
        // Qt binds a null QString as SQL NULL, which no "column=?" ever matches.
        if (value.userType() == QMetaType::QString && value.isNull())
            query.addBindValue(QString(QLatin1String("")));
        else
            query.addBindValue(value);
    }
    return query.exec();
}

QVariant KvSqlStatement::value(const QSqlDatabase &db, const QString &statement,
                               const QVariantList &values)
{
    QSqlQuery query(db);
    // A failed statement and an empty result both give the invalid variant.
    if (!exec(query, statement, values) || !query.next())
        return QVariant();
    return query.value(0);
}
