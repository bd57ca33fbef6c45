#include "support/memory_temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <sys/statvfs.h>
#include <unistd.h>

namespace vd::test {

namespace {

constexpr const char* kMemoryFolder = "/dev/shm";
constexpr unsigned long long kRoomNeeded = 1ULL << 30;

bool hasRoom(const char* folder) {
    struct statvfs stats {};
    return statvfs(folder, &stats) == 0 &&
           static_cast<unsigned long long>(stats.f_bavail) * stats.f_frsize >= kRoomNeeded &&
           access(folder, W_OK | X_OK) == 0;
}

} // namespace

MemoryTempFolder::MemoryTempFolder() {
    if (std::getenv("TMPDIR") || !hasRoom(kMemoryFolder))
        return;
    std::string pattern = std::string(kMemoryFolder) + "/verdamira-tests-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return;
    m_path = pattern;
    setenv("TMPDIR", m_path.c_str(), 1);
}

MemoryTempFolder::~MemoryTempFolder() {
    if (m_path.empty())
        return;
    unsetenv("TMPDIR");
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace vd::test
