/*
 * Asks the server on `con` for PASSWORD() of the password's UTF-8 bytes, given as a hex literal,
 * and returns the first column of the first row.
 */
#include "SqlText.h"

#include "vyndb/Connection.h"

QString PasswordHash(vyndb::Connection& con, const QString& password) {
  auto query =
      con.createQuery("SELECT PASSWORD(X'" + password.toUtf8().toHex().toStdString() + "')");
  query->open();
  if (query->eof()) throw vyndb::DatabaseError("PASSWORD() lieferte kein Ergebnis.");
  return QString::fromStdString(query->field(0).asString());
}
