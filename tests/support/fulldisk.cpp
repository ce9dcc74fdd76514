/*
 * Takes the room for writing away from a test and gives it back. The constructor settles once
 * which of two ways is used, and m_mounted then leads filling, release and destruction down the
 * same branch. Without a mount the limit holds for the whole process, so between fill() and
 * release() writes to files outside the folder fail too.
 */
#include "support/fulldisk.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/mount.h>
#include <unistd.h>

namespace orv::testsupport {

namespace {
const char* kFiller = ".filler";
}

FullDisk::FullDisk(unsigned long sizeBytes)
{
    std::string templ = (std::filesystem::temp_directory_path() / "orvpi-fulldisk-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs the writable string.
    if (!::mkdtemp(templ.data()))
        throw std::runtime_error("mkdtemp failed");
    m_dir = templ;
    const std::string options = "size=" + std::to_string(sizeBytes) + ",mode=0755";
    m_mounted = ::geteuid() == 0
                && ::mount("tmpfs", m_dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_oldLimit);
}

FullDisk::~FullDisk()
{
    // The room comes back before the old signal handler does; with the limit still at zero, a
    // write could otherwise end the process.
    release();
    std::signal(SIGXFSZ, m_oldHandler);
    std::error_code ec;
    if (m_mounted) {
        ::umount2(m_dir.c_str(), MNT_DETACH);
        std::filesystem::remove(m_dir, ec);
    } else {
        std::filesystem::remove_all(m_dir, ec);
    }
}

void FullDisk::fill()
{
    if (m_filled)
        return;
    m_filled = true;
    if (!m_mounted) {
        // Only the soft limit drops; the hard one stays, so release() may raise it again without
        // special rights.
        rlimit none = m_oldLimit;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
        return;
    }
    const int fd = ::open(path(kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot create the filler");
    // Big pieces first, then single bytes, so that not one byte is left.
    static const char block[4096] = {};
    for (size_t piece : {sizeof block, size_t(1)})
        while (::write(fd, block, piece) > 0) {
        }
    ::close(fd);
}

void FullDisk::release()
{
    if (!m_filled)
        return;
    m_filled = false;
    if (m_mounted)
        ::unlink(path(kFiller).c_str());
    else
        ::setrlimit(RLIMIT_FSIZE, &m_oldLimit);
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

} // namespace orv::testsupport
