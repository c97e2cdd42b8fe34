#include "search/PartQueue.h"

#include <new>

namespace {

// The head part may hold this many chunks beyond the budget.
constexpr unsigned headAllowance = 2;

} // namespace

PartQueue::PartQueue(size_t chunkBytes, unsigned budget) : chunkBytes(chunkBytes), budget(budget) {}

void PartQueue::add(size_t list, uint32_t begin, uint32_t end)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        parts.push_back(Part{list, begin, end, Part::Waiting, false, {}});
    }
    partAdded.notify_one();
}

void PartQueue::close()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        closed = true;
    }
    partAdded.notify_all();
}

void PartQueue::stop()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        stopFlag = true;
    }
    partAdded.notify_all();
    roomMade.notify_all();
}

PartQueue::Head PartQueue::pollHead(Part*& job, std::unique_ptr<ResultChunk>& chunk)
{
    std::lock_guard<std::mutex> hold(lock);
    job = nullptr;
    if (head >= parts.size())
        return Head::Nothing;
    job = &parts[head];
    if (!job->ready.empty()) {
        chunk = std::move(job->ready.front());
        job->ready.pop_front();
        return Head::Chunk;
    }
    // A part no worker took before the stop has ended too.
    if (job->state == Part::Waiting && stopFlag)
        job->state = Part::Cut;
    return job->state == Part::Complete || job->state == Part::Cut ? Head::Ended : Head::Busy;
}

void PartQueue::release(std::unique_ptr<ResultChunk> chunk)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        chunk->clear();
        spare.push_back(std::move(chunk));
        --inUse;
    }
    roomMade.notify_all();
}

void PartQueue::advance()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        ++head;
    }
    roomMade.notify_all();
}

void PartQueue::waitForWorkers(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> hold(lock);
    writerWake.wait_for(hold, timeout, [this] { return handed; });
    handed = false;
}

void PartQueue::wakeWriter()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        handed = true;
    }
    writerWake.notify_one();
}

PartQueue::Part* PartQueue::take()
{
    std::unique_lock<std::mutex> hold(lock);
    partAdded.wait(hold, [this] { return stopFlag || nextPart < parts.size() || closed; });
    if (stopFlag || nextPart >= parts.size())
        return nullptr;
    Part& job = parts[nextPart++];
    job.state = Part::Running;
    return &job;
}

std::unique_ptr<ResultChunk> PartQueue::acquire(const Part& job)
{
    std::unique_lock<std::mutex> hold(lock);
    roomMade.wait(hold, [&] {
        return stopFlag || inUse < budget || (isHead(job) && inUse < budget + headAllowance);
    });
    if (stopFlag)
        return nullptr;
    std::unique_ptr<ResultChunk> chunk;
    if (!spare.empty()) {
        chunk = std::move(spare.back());
        spare.pop_back();
    } else {
        chunk.reset(new (std::nothrow) ResultChunk(chunkBytes));
        if (!chunk || !chunk->bytes)
            return nullptr;
    }
    ++inUse;
    return chunk;
}

void PartQueue::handOver(Part& job, std::unique_ptr<ResultChunk> chunk)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        job.ready.push_back(std::move(chunk));
        handed = true;
    }
    writerWake.notify_one();
}

void PartQueue::finish(Part& job, bool complete, bool readFailed)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        job.state = complete ? Part::Complete : Part::Cut;
        job.readFailed = readFailed;
        handed = true;
    }
    writerWake.notify_one();
}
