#pragma once

#include <string>

namespace vd::test {

// Points TMPDIR, unless it is set already, at a fresh folder in memory (/dev/shm, when it is there
// with room to spare) for as long as the object lives, and removes that folder afterwards. The
// tests' databases sync every commit: on a disk those syncs were most of a case's time, and what
// the tests check does not depend on a write surviving the machine going down.
class MemoryTempFolder {
public:
    MemoryTempFolder();
    ~MemoryTempFolder();
    MemoryTempFolder(const MemoryTempFolder&) = delete;
    MemoryTempFolder& operator=(const MemoryTempFolder&) = delete;

    // The folder made, or empty when TMPDIR was kept.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace vd::test
