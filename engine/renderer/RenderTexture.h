// RenderTexture: a node holding an off-screen RGBA texture that nodes can be drawn into.
// begin()/beginWithClear() ... end() bracket the visits whose drawing goes into the
// texture; outside a frame, end() runs the queue at once so the pixels are there when it
// returns. As a node it shows its texture (through getSprite()) centred on its position.
// Without a GL context it is an inert node: drawing does nothing, saving fails.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

class Image;
class Sprite;
class Texture2D;

class RenderTexture : public Node {
public:
    // Width and height in points (the texture has points x content scale pixels).
    static RenderTexture* create(int width, int height);
    RenderTexture();
    ~RenderTexture() override;
    bool initWithWidthAndHeight(int width, int height);

    void begin();
    // As begin(), clearing the texture to the colour (components 0..1) first.
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the texture now.
    void clear(float r, float g, float b, float a);
    // begin(), node->visit(...) with the node's own parent transform, end().
    void visitInto(Node* node);

    // The pixels, rows top first; autoreleased, null without a GL context.
    Image* newImage();
    // Writes a PNG with alpha. Relative names go into FileUtils' writable path.
    bool saveToFile(const std::string& fileName);

    Sprite* getSprite() const { return sprite_; }
    Texture2D* getTexture() const { return texture_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;

private:
    void open(bool withClear, const Color4F& color);
    bool ensureFramebuffer();
    void releaseFramebuffer();

    Texture2D* texture_ = nullptr;  // retained
    Sprite* sprite_ = nullptr;      // retained, not a child: drawn by draw()
    unsigned framebuffer_ = 0;
    unsigned depthStencil_ = 0;
    std::uint64_t framebufferGeneration_ = 0;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    bool open_ = false;
};

}  // namespace engine
