#pragma once

#include <string>
#include <utility>
#include <variant>

namespace velmora::protocol {

// A value or the reason it could not be produced. Parsing outside input
// fails often and normally, so failures are values, not exceptions.
template <class T>
class Result {
  public:
    Result(T value) : state_(std::move(value)) {}
    static Result Fail(std::string message) { return Result(Error{std::move(message)}); }

    bool ok() const { return std::holds_alternative<T>(state_); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return std::get<T>(state_); }
    T& value() & { return std::get<T>(state_); }
    T&& value() && { return std::get<T>(std::move(state_)); }
    const T* operator->() const { return &std::get<T>(state_); }
    const T& operator*() const { return std::get<T>(state_); }
    const std::string& error() const { return std::get<Error>(state_).message; }

  private:
    struct Error {
        std::string message;
    };
    explicit Result(Error error) : state_(std::move(error)) {}
    std::variant<T, Error> state_;
};

}  // namespace velmora::protocol
