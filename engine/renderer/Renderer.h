// Renderer: the OpenGL ES 2 drawer of the scene graph. Nodes queue quads and custom
// commands while they are visited; render() runs the queue in global z-order (stable, so
// equal z keeps visiting order) and draws runs of consecutive quads with one draw call.
// Quads of the built-in programs (textured, or plain colour, which samples a white texel)
// share a call while their blend function is the same, even across textures: each batch
// binds up to getBatchTextureUnits() textures to as many texture units and every vertex
// names its unit. Quads of other programs batch while texture, program and blend agree.
// Render textures open nested groups that run at their place in the queue with their own
// target.
//
// One instance exists while a GL context is current (made by the EGL or SDL backend);
// getInstance() is null without one, and scene code then draws nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/Vertex.h"
#include "engine/scene/SceneDrawer.h"

namespace engine {

class GLProgram;
class Image;
class Scene;
class Texture2D;

class Renderer : public SceneDrawer {
public:
    static Renderer* getInstance();
    // Made by a backend once its context is current; framebuffer is the frame's target.
    static Renderer* createInstance(unsigned framebuffer, int width, int height);
    // Moves textures back to memory, drops programs and the instance; the context is
    // still current when this runs.
    static void destroyInstance();
    // Changes with every instance: GL names made under another generation are dead.
    static std::uint64_t getContextGeneration();

    // One frame: clear the frame target, visit the scene, render the queue.
    void drawScene(Scene* scene) override;
    // Queued: until the matching popClip, drawing lands only inside the union of the rects
    // (world points of the current target). Nested clips intersect. Uses the stencil
    // buffer; a target without one clips to the rects' bounding box instead.
    void pushClipRects(const std::vector<Rect>& worldRects) override;
    void popClip() override;

    // --- queueing, while nodes are visited ---
    // quad is in world points; a null program picks the built-in one for the texture
    // (position-texture-colour, or position-colour when texture is null). The texture
    // and program must live until the next render().
    void addQuad(float globalZ, Texture2D* texture, GLProgram* program, const BlendFunc& blend,
                 const Quad& quad);
    // Runs command at its place in the queue, after earlier quads were drawn.
    void addCustomCommand(float globalZ, std::function<void()> command);
    // Commands queued until popGroup() run between onBegin and onEnd.
    void pushGroup(float globalZ, std::function<void()> onBegin, std::function<void()> onEnd);
    void popGroup();
    // Runs and empties the queue. Commands queued while it runs wait for the next call;
    // while a group is open it does nothing (the group's end renders).
    void render();
    bool isDrawingScene() const { return drawingScene_; }
    // Nesting of open groups (0 outside any render texture).
    int getGroupDepth() const { return static_cast<int>(openGroups_.size()) - 1; }

    // --- targets ---
    void setDefaultTarget(unsigned framebuffer, int width, int height);
    unsigned getDefaultFramebuffer() const { return defaultFramebuffer_; }
    int getTargetWidth() const { return targetWidth_; }
    int getTargetHeight() const { return targetHeight_; }
    void setClearColor(const Color4F& color) { clearColor_ = color; }
    // Binds framebuffer with that viewport (pixels) and an orthographic projection over
    // 0..projectionSize (points). Used while the queue runs (render textures).
    void pushTarget(unsigned framebuffer, const Rect& viewport, const Size& projectionSize);
    void popTarget();
    // Clears colour, depth and stencil of the bound target.
    void clearTarget(const Color4F& color);

    // Reads pixels of the bound framebuffer into rgba (w*h*4 bytes), rows bottom first as
    // GL reports them. False outside a GL context or for an empty rectangle.
    bool readPixels(int x, int y, int width, int height, std::uint8_t* rgba) const;
    // The same rectangle as an autoreleased image (rows top first, premultiplied).
    Image* newImage(int x, int y, int width, int height) const;

    // --- GL state shared with programs, textures and custom commands ---
    void useProgram(unsigned program);
    void bindTexture(unsigned texture);
    void setBlendFunc(const BlendFunc& blend);
    // Which channels drawing writes (all by default; each frame starts with all).
    static void setColorMask(bool red, bool green, bool blue, bool alpha);
    void forgetProgram(unsigned program);
    void forgetTexture(unsigned texture);
    // Forgets cached state after foreign GL code ran.
    void invalidateStateCache();

    const float* getProjectionMatrix() const { return targets_.back().projection; }
    std::uint64_t getProjectionStamp() const { return targets_.back().stamp; }

    // Waits until GL has carried out everything issued so far (timing, read-backs).
    void finish();

    // Statistics of the current frame (since drawScene began).
    unsigned getDrawCallCount() const { return drawCalls_; }
    unsigned getDrawnQuadCount() const { return drawnQuads_; }

    // Textures one draw call may take (1 when the driver offers a single unit).
    int getBatchTextureUnits() const { return multiTextureAvailable_ ? textureUnits_ : 1; }
    // On by default; off, every texture change is a new draw call (captures compare the two).
    void setMultiTextureBatching(bool enabled);
    bool isMultiTextureBatching() const { return multiTextureEnabled_ && multiTextureAvailable_; }
    // Quads covering more than this share of the target (0.25 by default) stay out of
    // multi-texture batches and draw with the one-texture program.
    void setLargeQuadShare(float share);
    float getLargeQuadShare() const { return largeQuadShare_; }

    GLProgram* getTextureProgram() const { return textureProgram_; }
    GLProgram* getColorProgram() const { return colorProgram_; }

private:
    enum class Kind : std::uint8_t { Quad, Custom, Group };
    struct Command {
        Kind kind;
        float globalZ;
        std::uint32_t index;  // into quads, customs or groups
    };
    struct QuadEntry {
        Quad quad;
        Texture2D* texture;
        GLProgram* program;
        BlendFunc blend;
    };
    struct Group {
        std::vector<Command> commands;
        std::function<void()> onBegin, onEnd;
        bool needsSort = false;
    };
    struct Queue {
        std::vector<Group> groups;  // 0 is the top level
        std::vector<QuadEntry> quads;
        std::vector<std::function<void()>> customs;
        void reset();
    };
    struct Target {
        unsigned framebuffer;
        Rect viewport;
        float projection[16];
        std::uint64_t stamp;
        std::vector<std::vector<Rect>> clips;  // open clips, innermost last
    };

    Renderer(unsigned framebuffer, int width, int height);
    ~Renderer() override;
    bool init();
    void addCommand(Kind kind, float globalZ, std::uint32_t index);
    void execute(Queue& queue, std::size_t group);
    void appendQuad(QuadEntry& entry);
    // The multi-texture path of appendQuad; false when the quad must take the plain path.
    bool appendToMultiTextureBatch(unsigned texture, const QuadEntry& entry);
    static float quadArea(const Quad& quad);
    float targetArea() const;
    void bindTextureUnit(int unit, unsigned texture);
    bool buildMultiTextureProgram();
    // Null when the program does not build (the renderer then stops making such batches).
    GLProgram* multiTextureProgramFor(int textures);
    void drawUnitRuns();
    unsigned whiteTextureName();
    void flush();
    void applyTarget(const Target& target);
    Target frameTarget() const;
    void beginClip(const std::vector<Rect>& rects);
    void endClip();
    void applyClipState(Target& target);
    void drawStencilRects(const std::vector<Rect>& rects);
    Rect toTargetPixels(const Rect& points) const;

    unsigned defaultFramebuffer_;
    int targetWidth_;
    int targetHeight_;
    Color4F clearColor_{0.0f, 0.0f, 0.0f, 1.0f};
    bool drawingScene_ = false;
    bool rendering_ = false;

    Queue live_;       // being filled
    Queue executing_;  // being run (swapped with live_ so its capacity is reused)
    std::vector<std::size_t> openGroups_;
    std::vector<Target> targets_;

    // The batch being collected: vertices in client memory, streamed by flush() into one
    // buffer object per batch (WebGL draws from buffer objects only; phones like them too).
    std::vector<Vertex> batchVertices_;
    std::vector<std::uint16_t> indices_;
    // Made on the first flush: the streamed vertices and units, and the fixed quad indices.
    unsigned vertexBuffer_ = 0;
    unsigned unitBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    void makeBuffers();
    unsigned batchTexture_ = 0;
    GLProgram* batchProgram_ = nullptr;
    BlendFunc batchBlend_;
    // Multi-texture batches: the textures on units 0..batchTextureCount_-1 and, per vertex,
    // its unit (a separate attribute stream, so Vertex keeps its layout).
    static constexpr int kMaxTextureUnits = 8;
    unsigned batchTextures_[kMaxTextureUnits] = {};
    int batchTextureCount_ = 0;
    std::vector<float> batchUnits_;
    struct MultiTextureVariant {
        int units = 0;
        GLProgram* program = nullptr;  // owned by the program cache
    };
    MultiTextureVariant multiTexturePrograms_[3];  // narrowest first, each built on first use
    int multiTextureVariants_ = 0;
    bool multiTextureAvailable_ = false;
    bool batchMulti_ = false;  // the batch being collected is a multi-texture one
    int textureUnits_ = 1;
    bool multiTextureEnabled_ = true;
    float largeQuadShare_ = 0.25f;
    Texture2D* whiteTexture_ = nullptr;  // retained: what plain colour quads sample

    // Cached GL state; kUnknownName means unknown: set it on next use.
    static constexpr unsigned kUnknownName = ~0u;
    unsigned currentProgram_ = kUnknownName;
    unsigned currentTextures_[kMaxTextureUnits];  // per unit
    BlendFunc currentBlend_;
    bool blendEnabled_ = false;
    bool blendKnown_ = false;
    bool colorMask_[4] = {true, true, true, true};

    unsigned drawCalls_ = 0;
    unsigned drawnQuads_ = 0;
    GLProgram* textureProgram_ = nullptr;
    GLProgram* colorProgram_ = nullptr;
};

}  // namespace engine
