#pragma once

#include <exception>

// True for a database error that no row can cause: the connection to the server is lost, or
// the MariaDB server's disk or table is full, it is out of memory or takes no writes. Such an
// error ends the run at once, also under ignoreerrors, as every further statement would fail
// too (and each refused row would be reported as bad when the server is at fault).
bool EndsTheRun(const std::exception& error);
