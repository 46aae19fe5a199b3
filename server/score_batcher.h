#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server {

// Gathers the score raises that arrive while earlier ones are being stored, and stores each
// gathering in one go on one of a few threads. A store that commits over the network pays a
// round trip and a commit per statement; under load one statement for a few hundred raises is
// what keeps it from becoming the limit.
class ScoreBatcher {
public:
    struct Raise {
        std::string name;
        std::int32_t score = 0;
        // When the upload's token was issued: one from before the name's tokens were ended stores nothing.
        std::int64_t tokenIssued = INT64_MAX;
    };
    // Stores a whole batch or nothing (then throws); returns, for each raise, whether it rose.
    using Store = std::function<std::vector<bool>(const std::vector<Raise>&)>;
    // Runs on a batcher thread once the raise is stored (error null) or its batch failed.
    using Done = std::function<void(std::exception_ptr error, bool raised)>;

    ScoreBatcher(std::size_t runners, std::size_t maxBatch, Store store);
    // Stores everything still queued before it returns.
    ~ScoreBatcher();
    ScoreBatcher(const ScoreBatcher&) = delete;
    ScoreBatcher& operator=(const ScoreBatcher&) = delete;

    void submit(std::string name, std::int32_t score, Done done, std::int64_t tokenIssued = INT64_MAX);

private:
    void run();
    void storeBatch(std::vector<Raise>& raises, std::vector<Done>& dones);

    const std::size_t maxBatch;
    const Store store;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<Raise, Done>> queue;
    bool stopping = false;
    std::vector<std::thread> runners;
};

}  // namespace server
