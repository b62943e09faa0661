// A running empty scene over the shipped Resources/ (images through the game's search
// paths, data files unscrambled with the build's key, Vietnamese texts), for the overlay,
// dialog, message box and loading indicator tests. Also a touch counter beneath it all.
#pragma once

#include <string>

#include "app/shell/DataUtil.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "quiz/BuildSettings.h"
#include "support/EngineFixture.h"

class DialogFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        auto* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(std::string(QUIZ_RESOURCES_DIR) + "/");
        files->setSearchPaths({"fonts", "images", "images/ui01", ""});
        files->setKey(quiz::settings::kDataKey);
        engine::Application::setCurrentLanguageCode("vi");
        vorn::context::DataUtil::getInstance()->loadData();
        scene = engine().runScene();
    }

    // A full-window layer at the bottom of the scene that counts the touches reaching it.
    void addTouchCounter()
    {
        engine::LayerColor* beneath = engine::LayerColor::create();
        scene->addChild(beneath, -1);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBeneath;
            return true;
        };
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                      beneath);
    }

    engine::Scene* scene = nullptr;
    int touchesBeneath = 0;
};
