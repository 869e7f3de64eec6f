// Errors that travel up to the event handler that caused them; the application shows their
// message in its error box.
#pragma once

#include <stdexcept>
#include <string>

namespace rt {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace rt
