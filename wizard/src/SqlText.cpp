#include "SqlText.h"

#include "vyndb/Connection.h"

QString SqlPasswordExpression(const QString& password) {
  return QStringLiteral("PASSWORD(X'") + QString::fromLatin1(password.toUtf8().toHex()) +
         QStringLiteral("')");
}

QString PasswordHash(vyndb::Connection& con, const QString& password) {
  auto query = con.createQuery("SELECT " + SqlPasswordExpression(password).toStdString());
  query->open();
  if (query->eof()) throw vyndb::DatabaseError("PASSWORD() lieferte kein Ergebnis.");
  return QString::fromStdString(query->field(0).asString());
}
