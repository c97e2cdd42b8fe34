// The six first-member readers on arbitrary bytes: archives are outside input.
#include "filelists/FirstMemberReaders.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    bool (*const readers[])(std::FILE*, char*) = {readZipMemberName, readArjMemberName, readRarMemberName,
        readLzhMemberName, readZooMemberName, readArcMemberName};
    for (auto reader : readers) {
        std::FILE* archive = fmemopen(const_cast<uint8_t*>(data), size, "rb");
        if (!archive)
            return 0;
        // One byte beyond the capacity catches a write past the name.
        char name[256 + 1];
        std::memset(name, 'X', sizeof name);
        if (reader(archive, name) && (std::strlen(name) > 255 || name[256] != 'X'))
            __builtin_trap();
        std::fclose(archive);
    }
    return 0;
}
