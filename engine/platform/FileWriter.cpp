/*
 * Replaces a file by writing the bytes to a neighbour ending in ".tmp", flushing it to disk and
 * renaming it over the target. Before each step a settable hook may fail it with an errno value of
 * its own. Failures come back as false with the cause in errno.
 */
#include "engine/platform/FileWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

// Built on first use, so the hook can be set during static initialisation too.
FileWriter::StepHook& stepHook()
{
    static FileWriter::StepHook hook;
    return hook;
}

// Runs the hook before a step; false (errno set) when it fails the step.
bool mayRun(FileWriter::Step step, const std::string& path)
{
    const FileWriter::StepHook& hook = stepHook();
    if (!hook) return true;
    if (const int error = hook(step, path)) {
        errno = error;
        return false;
    }
    return true;
}

bool writeAll(int fd, const void* bytes, size_t size)
{
    const auto* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::write(fd, at, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        // A write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the
        // remaining 6.
        at += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

void FileWriter::setStepHook(StepHook hook) { stepHook() = std::move(hook); }

// Open, write, flush to the disk, close: the file is whole on disk before anything renames it.
bool FileWriter::write(const std::string& path, const void* bytes, size_t size)
{
    if (!mayRun(Step::Open, path)) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    int error = 0;
    // The chain stops at the first failing step, so errno still holds that step's cause.
    if (!mayRun(Step::Write, path) || !writeAll(fd, bytes, size) || !mayRun(Step::Flush, path) ||
        ::fsync(fd) != 0 || !mayRun(Step::Close, path)) {
        error = errno ? errno : EIO;
    }
    // Closes even after a failure, so the descriptor does not leak; an earlier error takes
    // precedence over one from closing.
    if (::close(fd) != 0 && error == 0) error = errno ? errno : EIO;
    errno = error;
    return error == 0;
}

bool FileWriter::replace(const std::string& path, const void* bytes, size_t size)
{
    const std::string temporary = path + ".tmp";
    if (write(temporary, bytes, size) && rename(temporary, path)) return true;
    // Saved because removing the temporary file may change errno, which the caller reports.
    const int error = errno;
    std::remove(temporary.c_str());
    errno = error;
    return false;
}

bool FileWriter::rename(const std::string& from, const std::string& to)
{
    return mayRun(Step::Rename, to) && std::rename(from.c_str(), to.c_str()) == 0;
}

const char* FileWriter::stepName(Step step)
{
    switch (step) {
    case Step::Open: return "open";
    case Step::Write: return "write";
    case Step::Flush: return "flush";
    case Step::Close: return "close";
    case Step::Rename: return "rename";
    }
    return "?";
}

}  // namespace engine
