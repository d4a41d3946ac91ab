#pragma once
// Sets or unsets one environment variable for a scope and puts back the earlier state,
// so a test that fails early leaves the environment as it found it.

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace tavo::test {

class ScopedEnv {
 public:
  // value empty (std::nullopt): the variable is unset for the scope.
  ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* earlier = std::getenv(name_.c_str())) earlier_ = earlier;
    if (value)
      setenv(name_.c_str(), value->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ~ScopedEnv() {
    if (earlier_)
      setenv(name_.c_str(), earlier_->c_str(), 1);
    else
      unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> earlier_;
};

}  // namespace tavo::test
