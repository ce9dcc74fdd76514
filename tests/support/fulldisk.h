#pragma once
// A folder that runs out of room, for tests of what a save does on a full
// disk. As root it is a small tmpfs mounted for the test and filled up to
// the last byte; where mounting is not allowed, the process's file-size
// limit (RLIMIT_FSIZE) is lowered to nothing, which fails every write the
// same way, with SIGXFSZ ignored so that the failure comes back as an error.
// Both ways run the same test: none skips.
#include <string>
#include <sys/resource.h>

namespace orv::testsupport {

class FullDisk {
public:
    explicit FullDisk(unsigned long sizeBytes = 512 * 1024);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // The folder; files put there before fill() are the "earlier" files.
    const std::string& dir() const { return m_dir; }
    std::string path(const std::string& name) const { return m_dir + "/" + name; }
    bool mounted() const { return m_mounted; }

    // Takes every byte left; writes from now on fail.
    void fill();
    // Gives the room back.
    void release();

private:
    std::string m_dir;
    bool m_mounted = false;
    bool m_filled = false;
    rlimit m_oldLimit{};
    void (*m_oldHandler)(int) = nullptr;
};

// The bytes of a file (empty when it cannot be read).
std::string readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, const std::string& bytes);

} // namespace orv::testsupport
