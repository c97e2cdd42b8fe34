#pragma once

// Paths that name something other than a regular file, and a bounded way to
// run code that must never wait on them.

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

// A FIFO at `path`; true when it was made.
inline bool makeFifo(const std::string& path)
{
    return mkfifo(path.c_str(), 0600) == 0;
}

// Runs `action` on a thread of its own and says whether it ended within
// `limit`. A thread held in the open of the FIFO at `fifo` (or reading it)
// is let go afterwards, a writer and a reader coming and going until it
// ends, so a test of code that waits there still ends.
inline bool endsWithoutWaitingOn(const std::string& fifo, const std::function<void()>& action,
    std::chrono::seconds limit = std::chrono::seconds(5))
{
    std::packaged_task<void()> task(action);
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));
    const bool inTime = done.wait_for(limit) == std::future_status::ready;
    for (int release = 0; release < 1000 && done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready;
         ++release) {
        for (int side : {O_WRONLY, O_RDONLY}) {
            int other = open(fifo.c_str(), side | O_NONBLOCK);
            if (other >= 0)
                close(other);
        }
    }
    if (done.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        worker.join();
    else
        worker.detach(); // held elsewhere: the test has failed already
    return inTime;
}
