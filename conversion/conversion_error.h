// The one error a conversion reports: a short Chinese message for the user.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace quorvel {

class ConversionError : public std::exception {
 public:
  explicit ConversionError(std::u16string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return "conversion failed"; }
  const std::u16string& Message() const noexcept { return message_; }

 private:
  std::u16string message_;
};

}  // namespace quorvel
