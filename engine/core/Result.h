// Result: a value or the reason there is none, returned instead of filling an error
// string passed by reference. [[nodiscard]] so that a failure is never dropped unseen;
// reading the value of a failed result (or the error of a good one) is a programming
// error and asserts.
#pragma once

#include "engine/core/Assert.h"

#include <string>
#include <utility>
#include <variant>

namespace zr
{
template <class T>
class [[nodiscard]] Result
{
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}

    static Result Failure(std::string error) { return Result(std::in_place_index<1>, std::move(error)); }

    bool HasValue() const { return state_.index() == 0; }
    explicit operator bool() const { return HasValue(); }

    T& Value()
    {
        ZR_ASSERT(HasValue(), "the value of a failed result is never read");
        return std::get<0>(state_);
    }
    const T& Value() const
    {
        ZR_ASSERT(HasValue(), "the value of a failed result is never read");
        return std::get<0>(state_);
    }
    const std::string& Error() const
    {
        ZR_ASSERT(!HasValue(), "a good result has no error");
        return std::get<1>(state_);
    }

private:
    template <size_t I, class U>
    Result(std::in_place_index_t<I> index, U&& u) : state_(index, std::forward<U>(u))
    {
    }

    std::variant<T, std::string> state_;
};

// What an operation that yields nothing returns: success, or the reason it failed.
struct Done
{
};
using Status = Result<Done>;
} // namespace zr
