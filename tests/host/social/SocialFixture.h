// A managed screen over the shipped Resources/ (so message boxes open), the system log's
// lines captured with their tags, and every provider logged out, for the social-event
// handler tests. Tests make the handlers themselves, after SetUp.
#pragma once

#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Value.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/SystemLog.h"
#include "engine/text/Label.h"
#include "framework/scene/SceneManager.h"
#include "framework/ui/BaseDialogLayer.h"
#include "framework/ui/DialogFixture.h"
#include "framework/ui/LoadingLayer.h"
#include "framework/ui/MessageBoxLayer.h"
#include "profile/ProfileEvents.h"
#include "profile/ProfileService.h"
#include "profile/Provider.h"

struct SocialScreen : vorn::SceneBase<SocialScreen> {
    bool init() override { return vorn::SceneBase<SocialScreen>::init(); }
};

class SocialFixture : public DialogFixture {
protected:
    struct Line {
        std::string tag;
        std::string text;
        bool operator==(const Line& o) const { return tag == o.tag && text == o.text; }
        friend void PrintTo(const Line& l, std::ostream* os) { *os << '[' << l.tag << "] " << l.text; }
    };

    void SetUp() override
    {
        DialogFixture::SetUp();
        manager()->registerScene<SocialScreen>(true);
        screen = manager()->getScene<SocialScreen>();
        engine().runScene(screen->scene);
        // The service is process-wide: start every test logged out (no handler hears it yet).
        for (int p : {profile::kFacebook, profile::kTwitter, profile::kGoogle}) {
            if (service()->isLoggedIn(p)) {
                service()->logout(p);
                engine().step();
            }
        }
        auto lines = lines_;
        engine::setSystemLogSink([lines](int, const std::string& tag, const std::string& text) {
            std::lock_guard<std::mutex> lock(lines->mutex);
            lines->lines.push_back({tag, text});
        });
    }
    void TearDown() override
    {
        engine::setSystemLogSink(nullptr);
        DialogFixture::TearDown();
        for (auto*& slot : manager()->scenes) slot = nullptr;  // the director reset freed them
    }

    static vorn::SceneManager* manager() { return vorn::SceneManager::getInstance(); }
    static profile::ProfileService* service() { return profile::ProfileService::getInstance(); }

    std::vector<Line> systemLines() const
    {
        std::lock_guard<std::mutex> lock(lines_->mutex);
        return lines_->lines;
    }
    void clearSystemLines()
    {
        std::lock_guard<std::mutex> lock(lines_->mutex);
        lines_->lines.clear();
    }
    // Engine log lines that start with `prefix`.
    std::vector<std::string> engineLines(const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const std::string& l : engine().logLines())
            if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
        return out;
    }

    bool indicatorShown() const { return screen->scene->getChildByTag(LoadingLayer::kTag) != nullptr; }
    // The text of the open message box, or "" when none is open.
    std::string messageBoxText() const
    {
        auto* box = dynamic_cast<MessageBoxLayer*>(screen->getChildByName("messageBox"));
        if (!box) return std::string();
        engine::Node* bg = box->getChildByTag(BaseDialogLayer::kBackgroundTag);
        auto* label = bg ? dynamic_cast<engine::Label*>(bg->getChildByTag(MessageBoxLayer::kLabelTag)) : nullptr;
        return label ? label->getString() : std::string();
    }

    SocialScreen* screen = nullptr;

private:
    struct Capture {
        mutable std::mutex mutex;
        std::vector<Line> lines;
    };
    std::shared_ptr<Capture> lines_ = std::make_shared<Capture>();
};
