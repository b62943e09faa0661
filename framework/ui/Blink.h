// vorn::Blink: flashes an image view between two pictures. The duration is cut into `times`
// equal slices; the first picture shows in the first half of each, the second in the other
// half. When it ends or is stopped the target is left hidden on the first picture.
#pragma once

#include <string>

#include "engine/actions/Action.h"

namespace vorn {

class Blink : public engine::ActionInterval {
public:
    // Autoreleased. The initialiser's answer is not checked: callers pass times >= 0.
    static Blink* create(float duration, int times, std::string first, const std::string& second);

    Blink* clone() const override;
    // The same blink: flashing has no direction.
    Blink* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;

    int getTimes() const { return times; }
    const std::string& getFirstTexture() const { return firstTexture; }
    const std::string& getSecondTexture() const { return secondTexture; }

protected:
    Blink() = default;
    // False when the base's init fails or times < 0.
    bool initWithDuration(float duration, int times, std::string first, const std::string& second);

private:
    void showTexture(const std::string& name);

    int times = 0;
    std::string firstTexture;
    std::string secondTexture;
};

}  // namespace vorn
