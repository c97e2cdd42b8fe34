#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

// The text a search writes: created exclusively, so two searches never
// share a name, and written through a buffer of its own, since a search
// writes many small pieces (each piece through stdio costs several times
// the copy). Its length is known at every moment.
//
// It never fills the disk: before each block it makes sure that the block
// leaves `reserve` bytes free, and once a block could not be written it
// writes nothing more. One never created only counts what it is given.
class ResultText {
public:
    enum class Fault { None, WriteFailed, NoRoom };

    ResultText() = default;
    ~ResultText();
    ResultText(const ResultText&) = delete;
    ResultText& operator=(const ResultText&) = delete;

    // False when the file exists already or cannot be created.
    bool create(const char* path, uint64_t reserve);
    bool isOpen() const { return file != nullptr; }

    void write(const char* bytes, size_t length);
    void write(const char* text);
    uint64_t length() const { return written; }
    Fault fault() const { return failure; }

    // Writes what is buffered and closes; false when any write failed.
    bool close();

private:
    static constexpr size_t bufferSize = 256 * 1024;

    void flush();
    void writeBlock(const char* bytes, size_t length);

    std::FILE* file = nullptr;
    std::unique_ptr<char[]> buffer;
    size_t used = 0;
    uint64_t written = 0;
    uint64_t reserve = 0;
    Fault failure = Fault::None;
};
