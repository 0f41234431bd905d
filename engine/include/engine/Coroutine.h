// <coroutine>, or its older home where the C++ library has only that (emscripten's libc++ 13): the few
// names the routines use, brought into std so the compiler's coroutine machinery finds them there too.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
