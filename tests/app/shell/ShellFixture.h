// A fresh temporary resource root and writable directory per test, with the engine log
// captured. Files written under root() are found through the search path "".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDir.h"

// A derived fixture with its own SetUp must call this one first, since the singletons are rebuilt
// here and earlier settings on them are lost.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        temp_ = std::make_unique<testing_support::TempDir>();
        // Relies on the path ending in a slash: "/tmp/a/" becomes "/tmp/a", and root() then gives
        // "/tmp/a/res/".
        dir_ = temp_->path().substr(0, temp_->path().size() - 1);
        std::filesystem::create_directories(dir_ + "/res");
        std::filesystem::create_directories(dir_ + "/writable");
        engine::FileUtils::destroyInstance();
        engine::UserDefault::destroyInstance();
        auto* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(dir_ + "/res/");
        files->setWritablePath(dir_ + "/writable/");
        files->setSearchPaths({""});
        engine::setLogEcho(false);
        // The sink holds a bare pointer to this fixture, so TearDown must remove it before the
        // object goes.
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override
    {
        engine::setLogSink(nullptr);
        engine::setLogEcho(true);
        // Platform and language are static settings that a test may have changed; the next test in
        // the process would inherit them.
        engine::Application::setTargetPlatform(engine::Platform::Linux);
        engine::Application::setCurrentLanguageCode("");
        // The singletons go while the temporary directory is still held.
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
        temp_.reset();
    }

    std::string root() const { return dir_ + "/res/"; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    // Writes a resource file; scrambled with key when one is given.
    void writeResource(const std::string& name, std::string bytes, const std::string& key = "")
    {
        if (!key.empty()) {
            engine::FileUtils::scramble(reinterpret_cast<uint8_t*>(&bytes[0]), bytes.size(), key);
        }
        // The name may contain folders, as "data/config.dic" does.
        std::filesystem::create_directories(std::filesystem::path(root() + name).parent_path());
        // A failure here ends only this helper; the calling test runs on.
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(bytes, root() + name));
    }

    bool logged(const std::string& prefix) const
    {
        // rfind from position 0 can match only at the start of a line.
        for (const auto& line : logLines)
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }

    // Grows through the whole test; clear it between cases that check their own lines.
    std::vector<std::string> logLines;

private:
    std::unique_ptr<testing_support::TempDir> temp_;
    std::string dir_;  // temp_'s path without its last slash
};
