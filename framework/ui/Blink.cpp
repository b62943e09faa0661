/*
 * Turns the action's progress, 0 to 1, into a choice between two pictures on its target. update()
 * picks the picture from progress alone and keeps no state between frames, so skipped frames do no
 * harm. A target that is not an image view is still shown and hidden, but its picture is left
 * alone.
 */
#include "framework/ui/Blink.h"

#include <cmath>
#include <new>
#include <utility>

#include "engine/ui/ImageView.h"

namespace vorn {

Blink* Blink::create(float duration, int times, std::string first, const std::string& second)
{
    auto* blink = new (std::nothrow) Blink();
    if (!blink) return nullptr;
    blink->initWithDuration(duration, times, std::move(first), second);
    blink->autorelease();
    return blink;
}

bool Blink::initWithDuration(float duration, int count, std::string first, const std::string& second)
{
    if (!engine::ActionInterval::initWithDuration(duration) || count < 0) return false;
    times = count;
    secondTexture = second;
    firstTexture = std::move(first);
    return true;
}

Blink* Blink::clone() const
{
    return create(getDuration(), times, firstTexture, secondTexture);
}

Blink* Blink::reverse() const
{
    return clone();
}

void Blink::startWithTarget(engine::Node* target)
{
    engine::ActionInterval::startWithTarget(target);
}

void Blink::update(float t)
{
    engine::Node* target = getTarget();
    if (!target || isDone()) return;
    // stop() leaves the target hidden, so a later run has to show it again.
    if (!target->isVisible()) target->setVisible(true);
    // No slices at all: nothing to alternate, the first picture throughout.
    if (times <= 0) {
        showTexture(firstTexture);
        return;
    }
    const float slice = 1.0f / static_cast<float>(times);
    // With times = 4 a slice is 0.25: t = 0.30 leaves 0.05, under 0.125, so the first picture
    // shows; t = 0.40 leaves 0.15 and shows the second.
    const float m = std::fmod(t, slice);
    showTexture(m > slice * 0.5f ? secondTexture : firstTexture);
}

void Blink::stop()
{
    // The target is reset before the base's stop, while the action still holds it.
    if (engine::Node* target = getTarget()) {
        showTexture(firstTexture);
        target->setVisible(false);
    }
    engine::ActionInterval::stop();
}

void Blink::showTexture(const std::string& name)
{
    // The image view skips a picture it already shows, so this costs nothing per frame.
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(getTarget())) {
        image->loadTexture(name, engine::ui::Widget::TextureResType::Local);
    }
}

}  // namespace vorn
