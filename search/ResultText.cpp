/*
 * Collects small writes in memory and hands them to stdio in large blocks, in call order. A file
 * is opened only by create; write and flush note a failure in a flag, which close reports once the
 * last bytes are out. The destructor's own close drops that answer.
 */
#include "search/ResultText.h"

#include "platform/dos/FileSystem.h"

#include <cstring>
#include <new>

ResultText::~ResultText()
{
    close();
}

bool ResultText::create(const char* path)
{
    file = openFile(path, "wbx");
    if (!file)
        return false;
    // Without the buffer every piece goes straight to stdio: slower, not wrong.
    buffer.reset(new (std::nothrow) char[bufferSize]);
    used = 0;
    written = 0;
    failed = false;
    return true;
}

void ResultText::flush()
{
    if (used > 0 && std::fwrite(buffer.get(), 1, used, file) != used)
        failed = true;
    used = 0;
}

void ResultText::write(const char* bytes, size_t length)
{
    written += length;
    if (buffer && length <= bufferSize - used) {
        std::memcpy(buffer.get() + used, bytes, length);
        used += length;
        return;
    }
    // What is buffered goes out first, or this piece would reach the file ahead of earlier ones.
    if (buffer)
        flush();
    if (buffer && length < bufferSize) {
        std::memcpy(buffer.get(), bytes, length);
        used = length;
        return;
    }
    if (std::fwrite(bytes, 1, length, file) != length)
        failed = true;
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
    return closed && !failed;
}
