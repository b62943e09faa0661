// Sprite: a node that draws one textured quad: a whole texture, a rect of it, or a sprite
// frame (possibly trimmed, possibly stored rotated in its sheet), tinted by the node's
// displayed colour and opacity, optionally flipped. Its content size is the untrimmed
// size of what it shows.
#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/Vertex.h"
#include "engine/scene/Node.h"

namespace engine {

class GLProgram;
class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    // An empty sprite: draws nothing until it gets a texture.
    static Sprite* create();
    // The whole image file, through the texture cache; null (logged) when it does not load.
    static Sprite* create(const std::string& filename);
    // A rect (points) of the image file.
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; null (logged) when there is none of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Shows the whole texture (a null texture leaves the sprite empty).
    void setTexture(Texture2D* texture);
    // Shows the whole image file; logs and keeps the old texture when it does not load.
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_; }

    // Rect of the texture in points; the content size becomes the rect's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    // Where the drawn rect sits inside the content size (trimmed frames).
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    void setSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; logs and changes nothing when it is missing.
    void setSpriteFrame(const std::string& name);
    // The frame last set (retained by the sprite), or null.
    SpriteFrame* getSpriteFrame() const { return frame_; }
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    // Fixes the blend function; without a call it follows the texture's alpha kind.
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Null means the renderer's position-texture-colour program.
    void setGLProgram(GLProgram* program);
    GLProgram* getGLProgram() const { return program_; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;

private:
    void updateGeometry();
    void updateBlendFromTexture();

    Texture2D* texture_ = nullptr;   // retained
    SpriteFrame* frame_ = nullptr;   // retained
    GLProgram* program_ = nullptr;   // retained
    Rect rect_;                      // points
    bool rotated_ = false;
    Size untrimmedSize_;
    Vec2 unflippedOffset_;           // offset of the rect inside the content, before flips
    Vec2 offsetPosition_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    bool blendFixed_ = false;
    Quad local_;                     // node-space positions and texture coordinates
};

}  // namespace engine
