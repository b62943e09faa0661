// Fixture for tests that use the shipped fonts: FileUtils rooted at the built Resources/
// with the "fonts" search path, the log captured, and helpers that look at drawn pixels.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/FontCache.h"
#include "engine/text/TextBitmap.h"

// The rectangle of pixels with any coverage; empty (right < left) when nothing is drawn.
struct InkBox {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
    bool empty() const { return right < left; }
    int width() const { return empty() ? 0 : right - left + 1; }
    int height() const { return empty() ? 0 : bottom - top + 1; }
};

inline InkBox inkBox(const engine::TextBitmap& bitmap, int fromX = 0, int toX = -1)
{
    InkBox box;
    box.left = bitmap.width;
    box.top = bitmap.height;
    if (toX < 0) toX = bitmap.width;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = std::max(0, fromX); x < std::min(toX, bitmap.width); ++x) {
            if (bitmap.pixel(x, y)[3] == 0) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    if (box.right < 0) box = InkBox();
    return box;
}

class FontFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::FileUtils::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(QUIZ_RESOURCES_DIR);
        files->addSearchPath("fonts");
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override
    {
        engine::setLogSink(nullptr);
        engine::FontCache::destroyInstance();
        engine::FileUtils::destroyInstance();
    }
    bool logged(const std::string& part) const
    {
        for (const std::string& line : logLines) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> logLines;
};
