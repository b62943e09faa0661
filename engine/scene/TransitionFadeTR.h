// TransitionFadeTR: the out scene, cut into a grid of tiles over the in scene, fades out
// tile by tile from the bottom-left corner towards the top-right corner: each tile
// shrinks to nothing about its centre, later the further it is from the bottom-left.
// The out scene is drawn clipped to the remaining tiles (SceneDrawer::pushClipRects).
#pragma once

#include <vector>

#include "engine/base/Rect.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class TransitionFadeTR : public TransitionScene {
public:
    static TransitionFadeTR* create(float seconds, Scene* scene);

    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    // Scale of tile (column, row) at `progress`: 1 untouched, 0 gone.
    float tileScale(int column, int row, float progress) const;
    // The out scene's tiles still showing, in world coordinates, at the current progress.
    const std::vector<Rect>& getVisibleTileRects() const { return tileRects_; }

protected:
    TransitionFadeTR() = default;

    void startTransition() override;
    void updateTransition(float progress) override;
    void drawScenes(Renderer* renderer, const AffineTransform& parentToWorld, uint32_t flags) override;

private:
    int columns_ = 1;
    int rows_ = 1;
    std::vector<Rect> tileRects_;
};

}  // namespace engine
