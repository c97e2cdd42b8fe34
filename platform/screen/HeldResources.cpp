#include "platform/screen/HeldResources.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int flagSlots = 16;
constexpr int groupSlots = 32;
constexpr size_t pathCapacity = 4096;
// How long ended groups get to clean up before they are killed.
constexpr long endingGraceMilliseconds = 1000;
constexpr long pollMilliseconds = 10;

// A slot's path is written while it is Filling and read only after that;
// its file may exist once it is Held, is this process's once Made and holds
// this process's id once Filled.
enum SlotState : int { Free, Filling, Held, Made, Filled };
struct FlagSlot {
    std::atomic<int> state{Free};
    char path[pathCapacity];
};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<pid_t>::is_always_lock_free);

FlagSlot flagFiles[flagSlots];
std::atomic<pid_t> processGroups[groupSlots];
std::atomic<bool> ending{false};
std::atomic<bool> groupsEnded{false};
// How long a thread making a flag gets to finish it when the program ends.
constexpr long makingGraceMilliseconds = 100;

bool holdsOurId(const char* path)
{
    int file = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return false;
    char held[72];
    ssize_t length = read(file, held, sizeof held);
    close(file);
    char ours[24];
    int ourLength = processIdLine(ours);
    return length == ourLength && std::memcmp(held, ours, size_t(ourLength)) == 0;
}

long millisecondsNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return long(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void pause(long milliseconds)
{
    timespec wait{0, milliseconds * 1000000};
    nanosleep(&wait, nullptr);
}

// A group is over once its holder let go of it (its leader was waited for)
// or nothing of it is left.
bool groupLives(int slot, pid_t group)
{
    return processGroups[slot].load() == group && kill(-group, 0) == 0;
}

} // namespace

int holdFlagFile(const char* hostPath)
{
    if (std::strlen(hostPath) >= pathCapacity)
        return -1;
    for (int slot = 0; slot < flagSlots; ++slot) {
        int expected = Free;
        if (!flagFiles[slot].state.compare_exchange_strong(expected, Filling))
            continue;
        std::strcpy(flagFiles[slot].path, hostPath);
        flagFiles[slot].state = Held;
        // Looked at after the slot is held: either the end sees the slot, or
        // the holder sees the end.
        if (ending) {
            flagFiles[slot].state = Free;
            return -1;
        }
        return slot;
    }
    return -1;
}

void flagFileMade(int token)
{
    if (token >= 0 && token < flagSlots)
        flagFiles[token].state = Made;
}

void flagFileFilled(int token)
{
    if (token >= 0 && token < flagSlots)
        flagFiles[token].state = Filled;
}

void releaseFlagFile(int token)
{
    if (token >= 0 && token < flagSlots)
        flagFiles[token].state = Free;
}

bool endingAtOnce()
{
    return ending;
}

bool sessionsEnded()
{
    return ending || groupsEnded;
}

void allowSessions()
{
    groupsEnded = false;
}

int holdProcessGroup(pid_t group)
{
    for (int slot = 0; slot < groupSlots; ++slot) {
        pid_t expected = 0;
        if (!processGroups[slot].compare_exchange_strong(expected, group))
            continue;
        // Looked at after the slot is held: either the end sees the group,
        // or the holder sees the end.
        if (sessionsEnded()) {
            processGroups[slot] = 0;
            return -1;
        }
        return slot;
    }
    return -1;
}

void releaseProcessGroup(int token)
{
    if (token >= 0 && token < groupSlots)
        processGroups[token] = 0;
}

void removeHeldFlagFiles()
{
    ending = true;
    const long deadline = millisecondsNow() + makingGraceMilliseconds;
    for (FlagSlot& slot : flagFiles) {
        while (slot.state.load() == Held && millisecondsNow() < deadline)
            pause(1);
        // A flag made but not yet filled is ours; any other may have been
        // made (or replaced by another program) just now: its line tells.
        const int state = slot.state.load();
        if (state == Made || ((state == Held || state == Filled) && holdsOurId(slot.path)))
            unlink(slot.path);
    }
}

void endHeldProcessGroups()
{
    groupsEnded = true;
    pid_t asked[groupSlots];
    bool any = false;
    for (int slot = 0; slot < groupSlots; ++slot) {
        asked[slot] = processGroups[slot].load();
        if (asked[slot] > 0) {
            kill(-asked[slot], SIGTERM);
            kill(-asked[slot], SIGCONT);
            any = true;
        }
    }
    const long deadline = millisecondsNow() + endingGraceMilliseconds;
    while (any && millisecondsNow() < deadline) {
        pause(pollMilliseconds);
        any = false;
        for (int slot = 0; slot < groupSlots; ++slot)
            any = any || (asked[slot] > 0 && groupLives(slot, asked[slot]));
    }
    for (int slot = 0; slot < groupSlots; ++slot)
        if (asked[slot] > 0 && processGroups[slot].load() == asked[slot])
            kill(-asked[slot], SIGKILL);
}

int processIdLine(char* buffer)
{
    char digits[16];
    int count = 0;
    for (unsigned long id = static_cast<unsigned long>(getpid()); count == 0 || id > 0; id /= 10)
        digits[count++] = char('0' + id % 10);
    int length = 0;
    while (count > 0)
        buffer[length++] = digits[--count];
    buffer[length++] = '\n';
    buffer[length] = '\0';
    return length;
}
