#ifndef KVSQLSTATEMENT_H
#define KVSQLSTATEMENT_H

#include <QString>
#include <QVariantList>

class QSqlDatabase;
class QSqlQuery;

//! Runs one statement of the user database with "?" placeholders, so that no value ever
//! becomes part of the statement text. Used inside the node area only.
namespace KvSqlStatement {

//! Prepares \a statement on \a query, binds \a values in order and executes it; false when
//! preparing or executing fails. A null QString is bound as an empty text, not as NULL.
bool exec(QSqlQuery &query, const QString &statement, const QVariantList &values);

//! Runs \a statement on \a db and returns column 0 of its first row; an invalid variant when
//! the statement fails or yields no row.
QVariant value(const QSqlDatabase &db, const QString &statement, const QVariantList &values);

} // namespace KvSqlStatement

#endif
