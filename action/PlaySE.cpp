/*
 * Passes a stored effect name to the sound manager.
 */
#include "action/PlaySE.h"

#include <new>

#include "framework/resources/SoundManager.h"

namespace action {

PlaySE* PlaySE::create(const std::string& file)
{
    return engine::finishCreate(new (std::nothrow) PlaySE(), [&](PlaySE* a) { return a->init(file); });
}

bool PlaySE::init(const std::string& file)
{
    file_ = file;
    return true;
}

PlaySE* PlaySE::clone() const { return create(file_); }

void PlaySE::update(float)
{
    // Each update call requests one play; neither the time nor the target matters.
    vorn::SoundManager::getInstance()->play(file_);
}

}  // namespace action
