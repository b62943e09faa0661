/*
 * Builds ready-wired widgets through two private helpers. Each createButton overload settles the
 * texture source, the touch phase and any decoration, then leaves creation and callback wiring to
 * makeButton. The switch, slider and stepper factories pass their own initialiser as a lambda to
 * finishControl, which constructs the object, runs that initialiser and only then connects the
 * value-change event. A failed creation comes back as null, so callers must check the result
 * before using it.
 */
#include "framework/ui/ControlUtils.h"

#include <new>
#include <utility>

#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"

namespace vorn {
namespace {

// The texture type applies to both images, so a cache frame cannot be mixed with a local file. The
// callback is handed on only when a button exists; otherwise it is dropped with this call.
engine::ui::Button* makeButton(const std::string& normalImage, const std::string& selectedImage,
                               engine::ui::Widget::TextureResType textureType, WidgetCallback callback,
                               engine::ui::Widget::TouchEventType eventType)
{
    engine::ui::Button* button = engine::ui::Button::create(normalImage, selectedImage, "", textureType);
    if (button != nullptr) setWidgetCallback(button, std::move(callback), eventType);
    return button;
}

// Initialises the control, registers its onChangeValue for value changes and stores the
// callback; destroys the control and gives null when `init` fails.
template <class T, class Init>
T* finishControl(Init&& init, typename T::Callback callback)
{
    // T must be named by the caller: it appears only in the return type and in T::Callback, from
    // which the compiler cannot deduce it. With nothrow, running out of memory yields a null
    // pointer instead of an exception.
    T* control = engine::finishCreate(new (std::nothrow) T(), std::forward<Init>(init));
    if (control == nullptr) return nullptr;
    // The control is its own target, so no other object has to outlive this registration. It
    // happens after the initialiser has run, so values set during initialisation do not reach the
    // caller's callback.
    control->addTargetWithActionForControlEvents(control, &T::onChangeValue,
                                                 engine::extension::Control::EventType::ValueChanged);
    control->setCallback(std::move(callback));
    return control;
}

}  // namespace

engine::ui::Button* ControlUtils::createButton(const std::string& normalImage, const std::string& selectedImage,
                                               TextureType textureType, WidgetCallback callback)
{
    return makeButton(normalImage, selectedImage, textureType, std::move(callback), TouchEventType::Ended);
}

engine::ui::Button* ControlUtils::createButton(const std::string& normalImage, const std::string& selectedImage,
                                               WidgetCallback callback)
{
    return makeButton(normalImage, selectedImage, TextureType::SpriteFrame, std::move(callback),
                      TouchEventType::Ended);
}

engine::ui::Button* ControlUtils::createButton(const std::string& image, WidgetCallback callback)
{
    engine::ui::Button* button =
        makeButton(image, "", TextureType::SpriteFrame, std::move(callback), TouchEventType::Ended);
    // Only this overload turns the press zoom on, because with a single image nothing else would
    // change under the finger.
    if (button != nullptr) button->setPressedActionEnabled(true);
    return button;
}

engine::ui::Button* ControlUtils::createButton(const std::string& normalImage, const std::string& selectedImage,
                                               const std::string& fontFile, int fontSize, const std::string& title,
                                               WidgetCallback callback)
{
    engine::ui::Button* button =
        makeButton(normalImage, selectedImage, TextureType::SpriteFrame, std::move(callback), TouchEventType::Ended);
    // The title setters below would dereference a null button, so a failed creation leaves here.
    if (button == nullptr) return nullptr;
    button->setTitleFontName(fontFile);
    button->setTitleFontSize(static_cast<float>(fontSize));
    button->setTitleText(title);
    return button;
}

engine::ui::Button* ControlUtils::createButton(const std::string& normalImage, const std::string& selectedImage,
                                               TouchEventType eventType, WidgetCallback callback)
{
    return makeButton(normalImage, selectedImage, TextureType::SpriteFrame, std::move(callback), eventType);
}

ControlSwitchEx* ControlUtils::createControlSwitch(engine::Sprite* mask, engine::Sprite* on, engine::Sprite* off,
                                                   engine::Sprite* thumb, engine::Label* onLabel,
                                                   engine::Label* offLabel, ControlSwitchEx::Callback callback)
{
    // The lambda captures the parameters by reference, which is valid because the initialiser is
    // used up before finishControl returns. The callback travels separately, since it is stored
    // only after initialisation has succeeded.
    return finishControl<ControlSwitchEx>(
        [&](ControlSwitchEx* s) { return s->initWithMaskSprite(mask, on, off, thumb, onLabel, offLabel); },
        std::move(callback));
}

ControlSliderEx* ControlUtils::createControlSlider(engine::Sprite* background, engine::Sprite* progress,
                                                   engine::Sprite* thumb, ControlSliderEx::Callback callback)
{
    return finishControl<ControlSliderEx>(
        [&](ControlSliderEx* s) { return s->initWithSprites(background, progress, thumb); }, std::move(callback));
}

ControlSliderEx* ControlUtils::createControlSlider(const std::string& backgroundImage,
                                                   const std::string& progressImage, const std::string& thumbImage,
                                                   ControlSliderEx::Callback callback)
{
    // A missing image gives a null sprite, which fails the control's initialisation.
    return createControlSlider(engine::Sprite::create(backgroundImage), engine::Sprite::create(progressImage),
                               engine::Sprite::create(thumbImage), std::move(callback));
}

ControlStepperEx* ControlUtils::createControlStepper(const std::string& minusImage, const std::string& plusImage,
                                                     ControlStepperEx::Callback callback)
{
    // Both sprites are made before the control, and either may be null; the initialiser then
    // receives that null and decides whether the stepper can exist.
    engine::Sprite* minus = engine::Sprite::create(minusImage);
    engine::Sprite* plus = engine::Sprite::create(plusImage);
    return finishControl<ControlStepperEx>(
        [&](ControlStepperEx* s) { return s->initWithMinusSpriteAndPlusSprite(minus, plus); }, std::move(callback));
}

}  // namespace vorn
