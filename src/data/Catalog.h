#pragma once

#include <QString>

namespace db {

enum class BackendKind { SQLite, PostgreSQL, SqlServer };

// Where the catalog lives: an SQLite file on this workstation, or a server shared by several.
struct CatalogLocation {
    BackendKind backend = BackendKind::SQLite;
    QString path;     // SQLite: the catalog file
    QString host;     // servers
    int port = 0;     // 0: the client library's default
    QString database; // servers: the catalog's name
    QString user;
    QString password;

    // "sqlite:PATH", "postgresql://USER[:PASSWORD]@HOST[:PORT]/DB" or
    // "sqlserver://USER[:PASSWORD]@HOST[:PORT]/DB". Throws db::Error on anything else.
    static CatalogLocation parse(const QString &url);

    // The location as a URL again, never with the password: for messages and logs.
    QString describe() const;
};

} // namespace db
