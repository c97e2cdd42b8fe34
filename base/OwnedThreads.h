#pragma once

#include "base/ChangeSignal.h"
#include "base/WorkerThread.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The objects whose threads run, owned by the list: `start` takes an object
// and starts its thread, the thread's body always ends with `leave`, and the list
// joins each object that left and releases it (at the next start, on
// `releaseEnded`, at the latest when the list goes). Another thread looks
// at the members only under `lock`, in the order they were started; a
// member changes what such a look sees under the lock, or says so with
// `notify` for those that wait for it (`waitUntil`).
template <class Member>
class OwnedThreads : public ChangeSignal {
public:
    using Members = std::vector<std::unique_ptr<Member>>;

    OwnedThreads() = default;
    // The members still running have been told to end: the list waits
    // until they have left and their threads have ended.
    ~OwnedThreads()
    {
        {
            std::unique_lock<std::mutex> hold(lock);
            waitUntil(hold, [&] { return running.empty(); });
        }
        releaseEnded();
    }
    OwnedThreads(const OwnedThreads&) = delete;
    OwnedThreads& operator=(const OwnedThreads&) = delete;

    // The member's thread id, or WorkerThread::startFailed: the member is
    // then released at once.
    TID start(std::unique_ptr<Member> member)
    {
        releaseEnded();
        std::unique_ptr<Member> failed;
        std::lock_guard<std::mutex> hold(lock);
        running.push_back(std::move(member));
        const TID id = running.back()->start();
        if (id == WorkerThread::startFailed) {
            failed = std::move(running.back());
            running.pop_back();
        }
        return id;
    }

    // On the member's thread, as its body ends: it is no longer among the
    // running members, and it is released once its thread has ended.
    void leave(Member& member)
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            auto found = std::find_if(running.begin(), running.end(),
                                      [&](const std::unique_ptr<Member>& each) { return each.get() == &member; });
            if (found == running.end())
                return;
            ended.push_back(std::move(*found));
            running.erase(found);
        }
        notify();
    }

    // Waits for the threads of the members that left and releases them.
    void releaseEnded()
    {
        Members leaving;
        {
            std::lock_guard<std::mutex> hold(lock);
            leaving.swap(ended);
        }
        for (const auto& member : leaving)
            member->join();
    }

    // Under the lock.
    uint32_t count() const { return uint32_t(running.size()); }
    Member* first() const { return running.empty() ? nullptr : running.front().get(); }
    Member* last() const { return running.empty() ? nullptr : running.back().get(); }
    typename Members::const_iterator begin() const { return running.begin(); }
    typename Members::const_iterator end() const { return running.end(); }
    typename Members::const_reverse_iterator rbegin() const { return running.rbegin(); }
    typename Members::const_reverse_iterator rend() const { return running.rend(); }

private:
    Members running;
    Members ended;
};
