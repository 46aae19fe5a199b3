#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "server/core/home_call.h"
#include "server/core/work_queue.h"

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
    // Called on a batcher thread once the raise is stored (error null) or its batch failed; runs
    // at its home.
    using Done = HomeCall<std::exception_ptr, bool>;

    ScoreBatcher(std::size_t runners, std::size_t maxBatch, Store store);
    // Stores everything still queued before it returns.
    ~ScoreBatcher();
    ScoreBatcher(const ScoreBatcher&) = delete;
    ScoreBatcher& operator=(const ScoreBatcher&) = delete;

    void submit(std::string name, std::int32_t score, Done done, std::int64_t tokenIssued = INT64_MAX);

private:
    using Pending = std::pair<Raise, Done>;

    void storeBatch(std::vector<Pending>& batch);

    const Store store;
    // Last: its threads end, having stored everything queued, before what they use goes.
    WorkQueue<Pending> queue;
};

}  // namespace server
