// Coroutine: C++20's coroutine names in std. A standard library without <coroutine> (the
// web build's libc++ has only <experimental/coroutine>) gets them from the experimental
// header, which the compiler still accepts for `co_await`; the names are the same types.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std
{
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
