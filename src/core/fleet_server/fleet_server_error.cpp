#include "core/fleet_server/fleet_server_error.h"

#include <pqxx/pqxx>

namespace tavo {
namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// libpq tells a refused login only in its message.
bool IsLoginRefusal(const std::string& message) {
  return Contains(message, "authentication failed") || Contains(message, "no password supplied") ||
         Contains(message, "password is required") ||
         (Contains(message, "role \"") && Contains(message, "does not exist")) ||
         Contains(message, "not permitted to log in") || Contains(message, "no pg_hba.conf entry");
}

// libpq's words for a connection that broke under way.
bool IsLostConnection(const std::string& message) {
  return Contains(message, "server closed the connection") || Contains(message, "connection not open") ||
         Contains(message, "no connection to the server") || Contains(message, "could not send data") ||
         Contains(message, "could not receive data") || Contains(message, "Lost connection") ||
         Contains(message, "terminating connection");
}

// The failure of an error the server answered: by the library's class where it has one (it
// does not always pass the SQLSTATE on), else by the SQLSTATE.
FleetFailure FailureOf(const pqxx::sql_error& error) {
  const std::string& state = error.sqlstate();
  if (dynamic_cast<const pqxx::insufficient_privilege*>(&error) || state == "42501") return FleetFailure::Permission;
  if (dynamic_cast<const pqxx::disk_full*>(&error) || state == "53100") return FleetFailure::DiskFull;
  if (dynamic_cast<const pqxx::undefined_table*>(&error) || state == "3F000" || state == "42P01")
    return FleetFailure::SchemaMissing;
  if (state == "28P01" || state == "28000") return FleetFailure::Authentication;
  // Connection exceptions, and a server shutting down or starting up.
  if (state.rfind("08", 0) == 0 || state == "57P01" || state == "57P02" || state == "57P03" ||
      IsLostConnection(error.what()))
    return FleetFailure::NotReachable;
  return FleetFailure::Other;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

}  // namespace

void RethrowAsFleetServerError(const std::string& what) {
  const std::string prefix = "The fleet server could not " + what + ": ";
  try {
    throw;
  } catch (const pqxx::sql_error& error) {
    const FleetFailure failure = FailureOf(error);
    std::string reason = Trimmed(error.what());
    if (failure == FleetFailure::Permission) reason = "permission denied for this login (" + reason + ")";
    if (failure == FleetFailure::DiskFull) reason = "the server's disk is full (" + reason + ")";
    if (failure == FleetFailure::SchemaMissing)
      reason = "the database holds no fleet store; its owner runs \"tavoground-cli fleet init-server\" first (" +
               reason + ")";
    throw FleetServerError(failure, prefix + reason);
  } catch (const pqxx::broken_connection& error) {
    const std::string message = Trimmed(error.what());
    if (IsLoginRefusal(message))
      throw FleetServerError(FleetFailure::Authentication, prefix + "the login was refused (" + message + ")");
    throw FleetServerError(FleetFailure::NotReachable, prefix + "the server cannot be reached (" + message + ")");
  } catch (const pqxx::in_doubt_error& error) {
    // The commit's outcome is unknown: what was sent is sent again by the next push.
    throw FleetServerError(FleetFailure::NotReachable,
                           prefix + "the connection broke while committing (" + Trimmed(error.what()) + ")");
  } catch (const std::exception& error) {
    const std::string message = Trimmed(error.what());
    if (IsLostConnection(message))
      throw FleetServerError(FleetFailure::NotReachable, prefix + "the connection to the server broke (" + message + ")");
    throw FleetServerError(FleetFailure::Other, prefix + message);
  }
}

}  // namespace tavo
