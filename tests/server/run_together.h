#pragma once
// Races for the tests: every thread's work starts at the same moment.
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

inline void runTogether(int count, const std::function<void(int)>& work) {
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            ready.fetch_add(1);
            while (ready.load() < count) std::this_thread::yield();
            work(i);
        });
    }
    for (auto& thread : threads) thread.join();
}
