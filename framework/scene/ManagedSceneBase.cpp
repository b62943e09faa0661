/*
 * Gives managed screens their common enter and exit steps and builds the transition by which they
 * are left.
 */
#include "framework/scene/ManagedSceneBase.h"

#include "engine/base/Trace.h"
#include "engine/scene/TransitionFade.h"
#include "engine/scene/TransitionFadeTR.h"
#include "engine/scene/TransitionSlideIn.h"

namespace vorn {

void ManagedSceneBase::onEnter()
{
    engine::Layer::onEnter();
    // typeid on the dereferenced pointer yields the concrete screen class, not this base. Nothing
    // is recorded when there is no trace sink.
    if (engine::TraceSink* t = engine::traceSink()) t->record("scene", {{"name", engine::traceTypeName(typeid(*this))}});
}

void ManagedSceneBase::onExit()
{
    engine::Layer::onExit();
}

bool ManagedSceneBase::init()
{
    return engine::Layer::init();
}

// Called on the scene being left, whose own type and duration are used; callers in the scene
// manager may set transitionType just before. Any value outside the three named cases falls to the
// plain fade.
engine::Scene* ManagedSceneBase::transition(engine::Scene* next)
{
    switch (transitionType) {
    case SLIDE_FROM_LEFT:
        return engine::TransitionSlideInL::create(transitionDuration, next);
    case SLIDE_FROM_RIGHT:
        return engine::TransitionSlideInR::create(transitionDuration, next);
    case TILE_FADE:
        return engine::TransitionFadeTR::create(transitionDuration, next);
    default:
        return engine::TransitionFade::create(transitionDuration, next);
    }
}

}  // namespace vorn
