#include "search/ResultText.h"

#include "platform/dos/FileSystem.h"

#include <cstring>
#include <new>

ResultText::~ResultText()
{
    close();
}

bool ResultText::create(const char* path, uint64_t leftFree)
{
    file = openFile(path, "wbx");
    if (!file)
        return false;
    // Without the buffer every piece goes straight to stdio: slower, not wrong.
    buffer.reset(new (std::nothrow) char[bufferSize]);
    used = 0;
    written = 0;
    reserve = leftFree;
    failure = Fault::None;
    return true;
}

void ResultText::writeBlock(const char* bytes, size_t length)
{
    if (failure != Fault::None || length == 0)
        return;
    uint64_t free = 0;
    if (queryFreeSpace(file, free) && free < reserve + length) {
        failure = Fault::NoRoom;
        return;
    }
    if (std::fwrite(bytes, 1, length, file) != length)
        failure = Fault::WriteFailed;
}

void ResultText::flush()
{
    writeBlock(buffer.get(), used);
    used = 0;
}

void ResultText::write(const char* bytes, size_t length)
{
    written += length;
    if (!file)
        return;
    if (buffer && length <= bufferSize - used) {
        std::memcpy(buffer.get() + used, bytes, length);
        used += length;
        return;
    }
    if (buffer)
        flush();
    if (buffer && length < bufferSize) {
        std::memcpy(buffer.get(), bytes, length);
        used = length;
        return;
    }
    writeBlock(bytes, length);
}

void ResultText::write(const char* text)
{
    write(text, std::strlen(text));
}

bool ResultText::close()
{
    if (!file)
        return false;
    if (buffer)
        flush();
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    buffer.reset();
    if (!closed && failure == Fault::None)
        failure = Fault::WriteFailed;
    return failure == Fault::None;
}
