#pragma once

#include <cerrno>

// Held by a signal handler: errno is as the handler found it when it
// returns, for the code it interrupted may be about to read it.
class KeptErrno {
public:
    KeptErrno() : saved(errno) {}
    ~KeptErrno() { errno = saved; }
    KeptErrno(const KeptErrno&) = delete;
    KeptErrno& operator=(const KeptErrno&) = delete;

private:
    int saved;
};
