#pragma once

#include <mutex>
#include <utility>
#include <vector>

// What a standard dialog of the layer (the message box, the file dialog)
// keeps for tests: the responder that answers in place of a user, and a
// record of every dialog asked for. Any thread may use it.
template <class Responder, class Record>
class DialogRecorder {
public:
    Responder responder()
    {
        std::lock_guard hold(lock);
        return answering;
    }
    void setResponder(Responder responder)
    {
        std::lock_guard hold(lock);
        answering = std::move(responder);
    }
    void add(Record record)
    {
        std::lock_guard hold(lock);
        kept.push_back(std::move(record));
    }
    std::vector<Record> records()
    {
        std::lock_guard hold(lock);
        return kept;
    }
    void clear()
    {
        std::lock_guard hold(lock);
        kept.clear();
    }

private:
    std::mutex lock;
    Responder answering;
    std::vector<Record> kept;
};
