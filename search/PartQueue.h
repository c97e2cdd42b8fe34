#pragma once

#include "search/ResultChunk.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

// The parts of the lists a search has to search, in the catalogue's order,
// shared by the workers that search them and the thread that writes what
// they found. The parts are taken in order; what a part found waits in
// chunks until every part before it is written, so the result is the one a
// single walk over the lists gives.
//
// Memory stays bounded: all parts together hold at most `budget` chunks,
// and the part being written (the head) two more, so a worker that runs
// ahead waits for the writer, while the head's worker never waits for a
// part behind it.
class PartQueue {
public:
    struct Part {
        enum State { Waiting, Running, Complete, Cut };

        size_t list;    // the run's index of the list
        uint32_t begin; // the offsets of the part's entries
        uint32_t end;
        State state = Waiting;
        bool readFailed = false;
        std::deque<std::unique_ptr<ResultChunk>> ready;
    };

    // What the writer finds at the head.
    enum class Head { Nothing, Busy, Chunk, Ended };

    PartQueue(size_t chunkBytes, unsigned budget);

    // The writer's side.
    void add(size_t list, uint32_t begin, uint32_t end);
    // No more parts will be added: workers end once the last is taken.
    void close();
    // Workers end their parts where they are and take no more.
    void stop();
    bool stopping() const { return stopFlag.load(std::memory_order_relaxed); }
    const std::atomic<bool>& stopSignal() const { return stopFlag; }
    // The next chunk of the head part, or whether it has ended with all its
    // chunks taken (then `job` is the head part).
    Head pollHead(Part*& job, std::unique_ptr<ResultChunk>& chunk);
    void release(std::unique_ptr<ResultChunk> chunk);
    // The head part is written: the next one is the head.
    void advance();
    // Returns when a worker handed something over (or wakeWriter was
    // called), or after `timeout`.
    void waitForWorkers(std::chrono::milliseconds timeout);
    void wakeWriter();

    // The workers' side.
    // The next part to search, or null when there is none and will be none.
    Part* take();
    // An empty chunk for the part, waiting for room; null once stopping.
    std::unique_ptr<ResultChunk> acquire(const Part& job);
    void handOver(Part& job, std::unique_ptr<ResultChunk> chunk);
    void finish(Part& job, bool complete, bool readFailed);

private:
    bool isHead(const Part& job) const { return head < parts.size() && &parts[head] == &job; }

    const size_t chunkBytes;
    const unsigned budget;
    std::mutex lock;
    std::condition_variable partAdded; // for workers waiting to take a part
    std::condition_variable roomMade;  // for workers waiting for a chunk
    std::condition_variable writerWake;
    std::deque<Part> parts;
    size_t nextPart = 0;
    size_t head = 0;
    bool closed = false;
    bool handed = false; // something for the writer since it last waited
    std::atomic<bool> stopFlag{false};
    unsigned inUse = 0;
    std::vector<std::unique_ptr<ResultChunk>> spare;
};
