#pragma once
// The C++20 coroutine names under std::. The web build's libc++ (Emscripten's, as Debian ships
// it) still keeps them in <experimental/coroutine>; this one header takes them in, so no other
// file needs to know which library it is built with.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using experimental::coroutine_handle;
using experimental::noop_coroutine;
using experimental::suspend_always;
using experimental::suspend_never;
}  // namespace std
#endif
