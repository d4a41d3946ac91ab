#pragma once
// A failure of the fleet server, named by what failed so that a crew member or the office
// knows what to do: the server cannot be reached, refuses the login or the action, holds a
// store of a newer program (or none), or is out of disk space.

#include <string>

#include "core/history/history_store.h"

namespace tavo {

enum class FleetFailure {
  NotReachable,    // no connection, or the connection broke
  Authentication,  // the login was refused
  Permission,      // the role may not do this
  SchemaNewer,     // the store was set up by a newer program
  SchemaMissing,   // the database holds no fleet store yet
  DiskFull,        // the server has no room left
  Other,
};

// A HistoryError, so that readers of any history store handle it alike.
class FleetServerError : public HistoryError {
 public:
  FleetServerError(FleetFailure failure, const std::string& message)
      : HistoryError(message), failure_(failure) {}
  FleetFailure failure() const { return failure_; }

 private:
  FleetFailure failure_;
};

// Runs `action`, turning the database library's exceptions into FleetServerError with the
// failure named; `what` says what was being done ("push the logs").
template <class Action>
auto GuardFleetServer(const std::string& what, Action action) -> decltype(action());

// The FleetServerError for the exception in flight (called inside a catch block).
[[noreturn]] void RethrowAsFleetServerError(const std::string& what);

template <class Action>
auto GuardFleetServer(const std::string& what, Action action) -> decltype(action()) {
  try {
    return action();
  } catch (const FleetServerError&) {
    throw;
  } catch (const std::exception&) {
    RethrowAsFleetServerError(what);
  }
}

}  // namespace tavo
