// FileWriter: writes a file so that a reader finds the old file or the whole new one,
// never a part of it: the bytes go to `path + ".tmp"`, reach the disk, and the temporary
// is renamed over the file. Every write is split into steps (open, write, flush, close,
// rename) so that tests can stop a save at each of them through the step hook.
// Nothing is logged here: callers name what failed, with errno as the steps leave it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class FileWriter {
public:
    enum class Step { Open, Write, Flush, Close, Rename };

    // Called before every step with the file the step acts on (a rename: its target).
    // A non-zero answer fails the step with that errno value. Tests use it to fail a step or
    // end a forked child there (what a kill at that step leaves on disk); the web page, to
    // copy the writable folder to IndexedDB after each rename. Empty in every other run.
    using StepHook = std::function<int(Step step, const std::string& path)>;
    static void setStepHook(StepHook hook);

    // Replaces path with the bytes through path + ".tmp". False with errno set when a step
    // failed; the temporary is then removed and the old file left as it was.
    static bool replace(const std::string& path, const void* bytes, size_t size);
    // Writes the bytes to path itself (open, write, flush, close), for a side file that is
    // renamed into place later. False with errno set; a part of the bytes may be there.
    static bool write(const std::string& path, const void* bytes, size_t size);
    // Renames from over to (one step). False with errno set on failure; `from` stays.
    static bool rename(const std::string& from, const std::string& to);

    static const char* stepName(Step step);
};

}  // namespace engine
