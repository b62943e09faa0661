// SaveFaults: stops a save at one of its file steps (every open, write, flush, close and
// rename FileWriter makes), either as a failure of that step (ENOSPC, in this process) or
// as a kill: a forked child runs the save and ends with _exit there, which leaves on disk
// exactly what a kill at that instant leaves. A fresh read afterwards shows what survives.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/FileWriter.h"

namespace testing_support {

struct SaveStep {
    engine::FileWriter::Step step;
    std::string path;

    std::string describe() const { return std::string(engine::FileWriter::stepName(step)) + " " + path; }
};

enum class SaveFault { Fail, Kill };

inline const char* faultName(SaveFault fault) { return fault == SaveFault::Fail ? "failed" : "killed"; }

// The steps `save` makes, in order; the save runs for real.
inline std::vector<SaveStep> recordSaveSteps(const std::function<void()>& save)
{
    std::vector<SaveStep> steps;
    engine::FileWriter::setStepHook([&steps](engine::FileWriter::Step step, const std::string& path) {
        steps.push_back({step, path});
        return 0;
    });
    save();
    engine::FileWriter::setStepHook(nullptr);
    return steps;
}

// Whether steps holds a rename onto a path ending in `suffix`.
inline bool renamesOnto(const std::vector<SaveStep>& steps, const std::string& suffix)
{
    for (const SaveStep& s : steps) {
        if (s.step == engine::FileWriter::Step::Rename && s.path.size() >= suffix.size() &&
            s.path.compare(s.path.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return true;
        }
    }
    return false;
}

// Runs `save` with the fault at step `index` (counted as recordSaveSteps counts). `failed`
// is called in this process after a failed step with what the save answered. False (and a
// test failure) when the save never reached that step.
inline bool runSaveWithFault(const std::function<bool()>& save, size_t index, SaveFault fault,
                             const std::function<void(bool saved)>& failed = nullptr)
{
    size_t seen = 0;
    bool reached = false;
    if (fault == SaveFault::Fail) {
        engine::FileWriter::setStepHook([&](engine::FileWriter::Step, const std::string&) {
            if (seen++ != index) return 0;
            reached = true;
            return ENOSPC;
        });
        const bool saved = save();
        engine::FileWriter::setStepHook(nullptr);
        if (failed) failed(saved);
        EXPECT_TRUE(reached) << "step " << index << " never came";
        return reached;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << errno;
        return false;
    }
    if (child == 0) {
        ::alarm(20);  // a save that hangs ends the child instead of the test
        engine::FileWriter::setStepHook([&](engine::FileWriter::Step, const std::string&) {
            if (seen++ == index) ::_exit(0);
            return 0;
        });
        save();
        ::_exit(3);  // the step never came
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "waitpid: " << errno;
        return false;
    }
    reached = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    EXPECT_TRUE(reached) << "step " << index << ": the child ended with status " << status;
    return reached;
}

}  // namespace testing_support
