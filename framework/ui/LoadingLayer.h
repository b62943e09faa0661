// LoadingLayer: the modal loading indicator, a faint overlay with a looping spinner in the
// middle of the visible area. It puts itself on the running scene (tag 9999, z-order
// 999999) while it initialises, takes every touch while visible, and removes itself after
// a little more than ten seconds if nobody closes it first. vorn::ShowLoading and
// vorn::HideLoading (framework/scene/LoadingIndicator.h) drive it.
#pragma once

#include "framework/ui/OverlayLayer.h"

class LoadingLayer : public vorn::OverlayLayer {
public:
    static constexpr int kTag = 9999;
    static constexpr int kZOrder = 999999;
    static constexpr float kLifetime = 10.0f;  // seconds, checked once a second

    LoadingLayer() = default;

    // Overlay opacity 16, fade 0.02 s; loads "loading/loading.plist", starts the lifetime
    // check and calls initData().
    bool init() override;
    using OverlayLayer::init;
    void onShow() override {}

    // Stops the layer's actions and removes it (with its timer) from its parent.
    virtual void close();
    // Logs "show Loading...." and shows the overlay at once.
    virtual void show();
    // The spinner, the tag, the touch guard and the place on the running scene.
    virtual void initData();

    using OverlayLayer::close;
    using OverlayLayer::show;

    float elapsedTime = 0.0f;  // seconds since made, counted by the lifetime check
};
