/*
 * Works out, for each progress value, which tiles of the out scene still show, then draws the in
 * scene whole and the out scene over it, clipped to those tiles. The grid is fixed at the start
 * from the window's shape, and the rect list carries the result from update to draw.
 */
#include "engine/scene/TransitionFadeTR.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/SceneDrawer.h"

namespace engine {

namespace {
constexpr int kRows = 12;
// Share of the duration each tile takes to vanish; the rest staggers their starts.
constexpr float kTileWindow = 0.3f;
}  // namespace

TransitionFadeTR* TransitionFadeTR::create(float seconds, Scene* scene)
{
    return finishCreate(new (std::nothrow) TransitionFadeTR(),
                        [&](TransitionFadeTR* t) { return t->initWithDuration(seconds, scene); });
}

void TransitionFadeTR::startTransition()
{
    const Size win = Director::getInstance()->getWinSize();
    rows_ = kRows;
    // Makes the tiles about square: a 960 x 640 window gives 12 * 960 / 640 = 18 columns. The
    // minimum of 1 keeps the later division by columns_ valid.
    columns_ = win.height > 0.0f ? std::max(1, int(std::lround(kRows * win.width / win.height))) : kRows;
    tileRects_.reserve(std::size_t(rows_ * columns_));
    inScene_->setVisible(true);
}

float TransitionFadeTR::tileScale(int column, int row, float progress) const
{
    // The largest value of column + row; at least 1, so a single tile does not divide by zero.
    const int farthest = std::max(1, columns_ + rows_ - 2);
    // Starts run from 0 to 0.7, so the last tile is gone exactly at 1. In an 18 x 12 grid, tile
    // (8, 6) starts at 14 / 28 * 0.7 = 0.35 and has scale 0.5 at progress 0.5.
    const float start = float(column + row) / float(farthest) * (1.0f - kTileWindow);
    return 1.0f - std::clamp((progress - start) / kTileWindow, 0.0f, 1.0f);
}

void TransitionFadeTR::updateTransition(float progress)
{
    const Size win = Director::getInstance()->getWinSize();
    const float tileW = win.width / float(columns_), tileH = win.height / float(rows_);
    tileRects_.clear();
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const float scale = tileScale(column, row, progress);
            if (scale <= 0.0f) continue;
            const float w = tileW * scale, h = tileH * scale;
            const float cx = (float(column) + 0.5f) * tileW, cy = (float(row) + 0.5f) * tileH;
            tileRects_.emplace_back(cx - w / 2.0f, cy - h / 2.0f, w, h);
        }
    }
}

void TransitionFadeTR::drawScenes(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t flags)
{
    inScene_->visit(renderer, parentToWorld, flags);
    if (!outScene_ || tileRects_.empty()) return;
    SceneDrawer* drawer = Director::getInstance()->getSceneDrawer();
    if (drawer) drawer->pushClipRects(tileRects_);
    outScene_->visit(renderer, parentToWorld, flags);
    if (drawer) drawer->popClip();
}

}  // namespace engine
