#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/post.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace server {

// A callback that belongs to one thread (an io thread, whose connection it holds): wherever it is
// called or dropped, it runs there and is destroyed there. So a store's thread that finishes a
// batch never ends up destroying a connection, and the connection's io thread, which only stops
// once its last connection is gone, outlives every reply in flight. Copies share one call; the
// first call wins, later ones do nothing. Made from a bare function, it runs where it is called
// (a test, or a caller with no thread of its own).
template <class... Args>
class HomeCall {
public:
    using Function = std::function<void(Args...)>;

    HomeCall() = default;
    HomeCall(Function call) : state(std::make_shared<State>(std::nullopt, std::move(call))) {}
    template <class Callable, class = std::enable_if_t<!std::is_same_v<std::decay_t<Callable>, HomeCall> &&
                                                       std::is_invocable_v<Callable&, Args...>>>
    HomeCall(Callable call) : HomeCall(Function(std::move(call))) {}
    HomeCall(const boost::asio::any_io_executor& home, Function call)
        : state(std::make_shared<State>(home, std::move(call))) {}

    explicit operator bool() const { return state && state->call; }

    // From one thread at a time.
    void operator()(Args... args) const {
        if (!state || !state->call) return;
        Function call = std::move(state->call);
        state->call = nullptr;
        if (!state->home) return call(std::move(args)...);
        boost::asio::post(*state->home,
                          [call = std::move(call), ... args = std::move(args)]() mutable { call(std::move(args)...); });
    }

private:
    struct State {
        State(std::optional<boost::asio::any_io_executor> where, Function what)
            : home(std::move(where)), call(std::move(what)) {}
        // Never called: what it holds still goes home to be destroyed.
        ~State() {
            if (home && call) boost::asio::post(*home, [dropped = std::move(call)] {});
        }
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        std::optional<boost::asio::any_io_executor> home;
        Function call;
    };
    std::shared_ptr<State> state;
};

}  // namespace server
