/*
 * Collects quads, callbacks and nested groups while a scene is visited, then runs them by global Z
 * and joins neighbouring quads into few draw calls. render() swaps the filled queue out, execute()
 * walks its groups, and flush() uploads and draws the waiting batch. A stack of targets holds
 * framebuffer, projection and open clips, and the top one decides where a batch lands. Bound
 * programs, textures and blending are remembered to skip repeated GL calls, so code that changes
 * them directly must call invalidateStateCache().
 */
#include "engine/renderer/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/MultiTextureProgram.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

Renderer* gInstance = nullptr;
// Rises when a renderer is made and again when it goes: the first lives in generation 1, the
// second in generation 3. A number stored beside GL names therefore matches only while their
// context lives.
std::uint64_t gContextGeneration = 0;
std::uint64_t gProjectionStamp = 0;

// 16-bit indices reach 65536 vertices, so one draw call takes at most this many quads.
constexpr std::size_t kMaxQuadsPerDraw = 65536 / 4;

// Column-major matrix that maps 0..width and 0..height to -1..1 with the origin at the bottom
// left. With width 960, x = 480 gives 480 * 2 / 960 - 1 = 0, the centre.
void ortho(float* m, float width, float height)
{
    std::memset(m, 0, sizeof(float) * 16);
    m[0] = 2.0f / width;
    m[5] = 2.0f / height;
    m[10] = -1.0f;
    m[12] = -1.0f;
    m[13] = -1.0f;
    m[15] = 1.0f;
}

}  // namespace

Renderer* Renderer::getInstance()
{
    return gInstance;
}

std::uint64_t Renderer::getContextGeneration()
{
    return gContextGeneration;
}

Renderer* Renderer::createInstance(unsigned framebuffer, int width, int height)
{
    if (gInstance) {
        log("Renderer: an instance exists already");
        return gInstance;
    }
    ++gContextGeneration;
    gInstance = new Renderer(framebuffer, width, height);
    if (!gInstance->init()) {
        // gInstance is set before init() runs, so a failed start is undone by the ordinary
        // teardown.
        destroyInstance();
        return nullptr;
    }
    return gInstance;
}

void Renderer::destroyInstance()
{
    if (!gInstance) return;
    // Textures and cached programs go while the renderer still exists; its destructor then frees
    // its own texture and buffers. The generation rises last, since code that compares it would
    // otherwise skip its deletes.
    Texture2D::onContextWillBeDestroyed();
    GLProgramCache::getInstance()->purge();
    delete gInstance;
    gInstance = nullptr;
    ++gContextGeneration;  // names of the dying context are dead from now on
}

Renderer::Renderer(unsigned framebuffer, int width, int height)
    : defaultFramebuffer_(framebuffer), targetWidth_(width), targetHeight_(height)
{
    // Group 0 is the root of a queue and stays at the bottom of openGroups_, so addCommand() can
    // use back() without a check.
    live_.groups.resize(1);
    executing_.groups.resize(1);
    openGroups_.push_back(0);
    targets_.push_back(frameTarget());
    indices_.resize(kMaxQuadsPerDraw * 6);
    // Two triangles for each quad over vertices in the order bl, br, tl, tr: quad 1 gets 4, 5, 6,
    // 6, 5, 7. The last quad, 16383, ends at vertex 65535, the largest 16-bit index.
    for (std::size_t q = 0; q < kMaxQuadsPerDraw; ++q) {
        auto v = static_cast<std::uint16_t>(q * 4);
        std::uint16_t* i = &indices_[q * 6];
        i[0] = v;         // bl
        i[1] = v + 1;     // br
        i[2] = v + 2;     // tl
        i[3] = v + 2;     // tl
        i[4] = v + 1;     // br
        i[5] = v + 3;     // tr
    }
}

Renderer::~Renderer()
{
    if (whiteTexture_) whiteTexture_->release();
    const GLuint buffers[] = {vertexBuffer_, unitBuffer_, indexBuffer_};
    if (vertexBuffer_) glDeleteBuffers(3, buffers);
}

// Runs at the first flush. The indices are the same for every batch, so they are uploaded once and
// each draw uses a slice of them.
void Renderer::makeBuffers()
{
    GLuint buffers[3] = {0, 0, 0};
    glGenBuffers(3, buffers);
    vertexBuffer_ = buffers[0];
    unitBuffer_ = buffers[1];
    indexBuffer_ = buffers[2];
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(indices_[0])),
                 indices_.data(), GL_STATIC_DRAW);
}

bool Renderer::init()
{
    GLProgramCache* cache = GLProgramCache::getInstance();
    textureProgram_ = cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    colorProgram_ = cache->getGLProgram(GLProgram::SHADER_NAME_POSITION_COLOR);
    if (!textureProgram_ || !colorProgram_) {
        log("Renderer: built-in programs do not build");
        return false;
    }
    invalidateStateCache();
    // Without it every texture change is a draw call again: slower, never wrong.
    if (!buildMultiTextureProgram()) log("Renderer: one texture per draw call");
    invalidateStateCache();
    return true;
}

bool Renderer::buildMultiTextureProgram()
{
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    textureUnits_ = std::clamp(static_cast<int>(units), 1, kMaxTextureUnits);
    if (textureUnits_ < 2) return false;
    // A fragment pays for every branch of the unit chain on some drivers (llvmpipe), so a
    // batch draws with the narrowest program that covers its textures: 2, 4 or all units.
    // Each is built when a batch first needs it, not at start-up.
    multiTextureVariants_ = 0;
    // Widths are kept rising and without repeats: 8 units give 2, 4, 8, while 3 units give 2, 3.
    for (int width : {2, 4, textureUnits_}) {
        if (width > textureUnits_ ||
            (multiTextureVariants_ > 0 && width <= multiTexturePrograms_[multiTextureVariants_ - 1].units)) {
            continue;
        }
        multiTexturePrograms_[multiTextureVariants_++] = {width, nullptr};
    }
    multiTextureAvailable_ = true;
    batchUnits_.reserve(1024);
    return true;
}

GLProgram* Renderer::multiTextureProgramFor(int textures)
{
    // One texture needs no unit at all: the one-texture program draws it.
    if (textures <= 1) return textureProgram_;
    for (int i = 0; i < multiTextureVariants_; ++i) {
        MultiTextureVariant& variant = multiTexturePrograms_[i];
        // The table rises, so the first fit is the narrowest: 3 textures with widths 2, 4, 8 take
        // the 4-unit program.
        if (variant.units < textures) continue;
        if (!variant.program) {
            GLProgram* program = MultiTextureProgram::create(variant.units);
            if (!program) {
                log("Renderer: one texture per draw call from now on");
                // Later quads then go to one-texture batches, and the batch at hand is drawn by
                // drawUnitRuns() because null comes back.
                multiTextureAvailable_ = false;
                return nullptr;
            }
            // The program arrives autoreleased; the cache is what keeps it alive behind the plain
            // pointer stored below.
            GLProgramCache::getInstance()->addGLProgram(
                program, std::string(MultiTextureProgram::SHADER_NAME) + std::to_string(variant.units));
            variant.program = program;
        }
        return variant.program;
    }
    return nullptr;
}

void Renderer::drawUnitRuns()
{
    // The batch without its program: each run of quads on one unit with the one-texture
    // program. The indices address vertices from the batch's start, so a run is a slice.
    const std::size_t quads = batchVertices_.size() / 4;
    std::size_t start = 0;
    // Runs one step past the last quad so that the final run is drawn too. Units 0, 0, 1 give 12
    // indices from byte 0, then 6 indices from byte 24.
    for (std::size_t q = 1; q <= quads; ++q) {
        if (q < quads && batchUnits_[q * 4] == batchUnits_[start * 4]) continue;
        bindTexture(batchTextures_[static_cast<int>(batchUnits_[start * 4])]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((q - start) * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(start * 6 * sizeof(std::uint16_t)));
        ++drawCalls_;
        start = q;
    }
}

unsigned Renderer::whiteTextureName()
{
    if (!whiteTexture_) {
        static const std::uint8_t kWhite[4] = {255, 255, 255, 255};
        auto* texture = new (std::nothrow) Texture2D();
        if (!texture || !texture->initWithData(kWhite, 1, 1, true)) {
            if (texture) texture->release();
            return 0;
        }
        whiteTexture_ = texture;
    }
    return whiteTexture_->getName();
}

void Renderer::setMultiTextureBatching(bool enabled)
{
    flush();
    multiTextureEnabled_ = enabled;
}

// Leaves the root group in place. Dropped callbacks let go of what they hold, such as the
// reference a render texture takes for its group, and clear() keeps the storage for the next
// frame.
void Renderer::Queue::reset()
{
    groups.resize(1);
    groups[0].commands.clear();
    groups[0].needsSort = false;
    quads.clear();
    customs.clear();
}

// ---------------------------------------------------------------- queueing

void Renderer::addCommand(Kind kind, float globalZ, std::uint32_t index)
{
    // Goes to the innermost open group. A command holds an index rather than a pointer because the
    // arrays move when they grow.
    Group& group = live_.groups[openGroups_.back()];
    if (globalZ != 0.0f) group.needsSort = true;
    group.commands.push_back(Command{kind, globalZ, index});
}

void Renderer::addQuad(float globalZ, Texture2D* texture, GLProgram* program, const BlendFunc& blend,
                       const Quad& quad)
{
    live_.quads.push_back(QuadEntry{quad, texture, program, blend});
    addCommand(Kind::Quad, globalZ, static_cast<std::uint32_t>(live_.quads.size() - 1));
}

void Renderer::addCustomCommand(float globalZ, std::function<void()> command)
{
    // Calling an empty std::function throws, so one is never queued.
    if (!command) return;
    live_.customs.push_back(std::move(command));
    addCommand(Kind::Custom, globalZ, static_cast<std::uint32_t>(live_.customs.size() - 1));
}

void Renderer::pushGroup(float globalZ, std::function<void()> onBegin, std::function<void()> onEnd)
{
    std::size_t index = live_.groups.size();
    // Queued before the group is opened, so the command lands in the enclosing group and marks
    // where the child runs.
    addCommand(Kind::Group, globalZ, static_cast<std::uint32_t>(index));
    live_.groups.emplace_back();
    live_.groups.back().onBegin = std::move(onBegin);
    live_.groups.back().onEnd = std::move(onEnd);
    openGroups_.push_back(index);
}

void Renderer::popGroup()
{
    if (openGroups_.size() <= 1) {
        log("Renderer: popGroup without pushGroup");
        return;
    }
    openGroups_.pop_back();
}

// ---------------------------------------------------------------- running

void Renderer::drawScene(Scene* scene)
{
    drawCalls_ = 0;
    drawnQuads_ = 0;
    // Rebuilt for each frame, which is how a new view size or default target takes effect.
    targets_.assign(1, frameTarget());
    applyTarget(targets_.back());
    // glClear obeys the colour mask and the scissor, so both are reset before the frame is
    // cleared.
    setColorMask(true, true, true, true);
    applyClipState(targets_.back());
    clearTarget(clearColor_);
    if (scene) {
        drawingScene_ = true;
        // The visit only fills the queue; the flag keeps RenderTexture::end() from running it half
        // built.
        scene->visit(this, AffineTransform::IDENTITY, 0);
        drawingScene_ = false;
    }
    if (openGroups_.size() > 1) {
        // A render texture began but never ended: close it so the frame still draws.
        log("Renderer: %zu render groups left open; closing them", openGroups_.size() - 1);
        openGroups_.resize(1);
    }
    render();
}

void Renderer::render()
{
    // Inside an open group the queue is incomplete; its end() renders.
    if (rendering_ || openGroups_.size() > 1) return;
    if (live_.groups[0].commands.empty()) return;
    rendering_ = true;
    // After the swap, anything a callback queues lands in the other queue and waits for the next
    // render(), so the lists being walked do not change size.
    std::swap(live_, executing_);
    live_.reset();
    execute(executing_, 0);
    flush();
    executing_.reset();
    rendering_ = false;
}

void Renderer::execute(Queue& queue, std::size_t groupIndex)
{
    // Copy of the command list is not needed: nothing is added to `queue` while it runs.
    Group& group = queue.groups[groupIndex];
    if (group.needsSort) {
        // Stable, so equal Z keeps the queueing order: Z values 0, -1, 0 run as the second, first
        // and third command.
        std::stable_sort(group.commands.begin(), group.commands.end(),
                         [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; });
    }
    for (const Command& command : group.commands) {
        switch (command.kind) {
        case Kind::Quad:
            appendQuad(queue.quads[command.index]);
            break;
        case Kind::Custom:
            flush();
            queue.customs[command.index]();
            break;
        case Kind::Group: {
            flush();
            // Z sorts a child's commands only among themselves; the child as a whole runs at the
            // place of its own Z.
            Group& child = queue.groups[command.index];
            if (child.onBegin) child.onBegin();
            execute(queue, command.index);
            // The child's last quads must reach its target before onEnd switches away from it.
            flush();
            if (child.onEnd) queue.groups[command.index].onEnd();
            break;
        }
        }
    }
}

// Tries the multi-texture batch first and falls back to a batch with one texture, program and
// blend. A quad that does not match, or finds the batch full at 16384 quads, draws the batch and
// starts a new one.
void Renderer::appendQuad(QuadEntry& entry)
{
    unsigned texture = 0;
    if (entry.texture) {
        texture = entry.texture->getName();
        if (texture == 0) return;  // nothing to sample: skip rather than draw garbage
    }
    if (appendToMultiTextureBatch(texture, entry)) return;
    GLProgram* program = entry.program ? entry.program : (entry.texture ? textureProgram_ : colorProgram_);
    bool sameBatch = !batchVertices_.empty() && !batchMulti_ && texture == batchTexture_ &&
                     program == batchProgram_ && entry.blend == batchBlend_ &&
                     batchVertices_.size() < kMaxQuadsPerDraw * 4;
    if (!sameBatch) {
        flush();
        batchMulti_ = false;
        batchTexture_ = texture;
        batchProgram_ = program;
        batchBlend_ = entry.blend;
    }
    const Quad& q = entry.quad;
    batchVertices_.push_back(q.bl);
    batchVertices_.push_back(q.br);
    batchVertices_.push_back(q.tl);
    batchVertices_.push_back(q.tr);
}

// With bl (0, 0), br (10, 0) and tl (0, 5) this gives |10 * 5 - 0 * 0| = 50. The absolute value
// covers mirrored quads.
float Renderer::quadArea(const Quad& q)
{
    // A parallelogram (affine transforms keep quads so): |bl->br x bl->tl|.
    const float ax = q.br.x - q.bl.x, ay = q.br.y - q.bl.y;
    const float bx = q.tl.x - q.bl.x, by = q.tl.y - q.bl.y;
    return std::fabs(ax * by - ay * bx);
}

float Renderer::targetArea() const
{
    // The projection maps 0..width points to 2 clip units: width = 2 / m[0].
    const float* m = targets_.back().projection;
    // For a 960 x 640 projection m[0] is 2 / 960 and m[5] is 2 / 640, which gives 614400 square
    // points.
    return (2.0f / m[0]) * (2.0f / m[5]);
}

void Renderer::setLargeQuadShare(float share)
{
    flush();
    largeQuadShare_ = share;
}

// Returns false to leave the quad to appendQuad(), which then draws it with its own program. The
// waiting batch is untouched in that case, since all refusals come before the flush.
bool Renderer::appendToMultiTextureBatch(unsigned texture, const QuadEntry& entry)
{
    if (!multiTextureEnabled_ || !multiTextureAvailable_) return false;
    // The multi-texture shader repeats only what the two built-in programs do, so a quad with
    // another program must not join.
    const bool builtIn = entry.texture ? (!entry.program || entry.program == textureProgram_)
                                       : (!entry.program || entry.program == colorProgram_);
    if (!builtIn) return false;
    // Large quads draw with the one-texture program: a fragment of a multi-texture batch
    // costs as many texture reads as the batch has textures on drivers that run every
    // branch (llvmpipe), and a large quad has many fragments for one call saved.
    if (quadArea(entry.quad) > largeQuadShare_ * targetArea()) return false;
    // A colour quad samples white: v_color * 1.0 is v_color, the colour program's result.
    const unsigned name = texture ? texture : whiteTextureName();
    if (name == 0) return false;
    int unit = -1;
    const bool sameBatch = !batchVertices_.empty() && batchMulti_ && entry.blend == batchBlend_ &&
                           batchVertices_.size() < kMaxQuadsPerDraw * 4;
    if (sameBatch) {
        for (int i = 0; i < batchTextureCount_; ++i) {
            if (batchTextures_[i] == name) unit = i;
        }
        // With 2 units, textures A, B, A share one batch as units 0, 1, 0; a third texture C finds
        // no free unit, and a new batch begins.
        if (unit < 0 && batchTextureCount_ < textureUnits_) {
            unit = batchTextureCount_++;
            batchTextures_[unit] = name;
        }
    }
    if (unit < 0) {
        flush();
        batchMulti_ = true;
        batchProgram_ = textureProgram_;  // until flush() picks the program for the textures
        batchBlend_ = entry.blend;
        batchTexture_ = 0;
        batchTextures_[0] = name;
        batchTextureCount_ = 1;
        unit = 0;
    }
    const Quad& q = entry.quad;
    batchVertices_.push_back(q.bl);
    batchVertices_.push_back(q.br);
    batchVertices_.push_back(q.tl);
    batchVertices_.push_back(q.tr);
    const float u = static_cast<float>(unit);
    batchUnits_.insert(batchUnits_.end(), {u, u, u, u});
    return true;
}

// Draws the waiting batch into the top target and empties it. Call it before changing state a
// batch relies on, such as target, clip or colour mask, or quads queued earlier would be drawn
// under the new state.
void Renderer::flush()
{
    if (batchVertices_.empty()) return;
    const std::size_t quads = batchVertices_.size() / 4;
    const bool multiBatch = batchMulti_;
    GLProgram* program = multiBatch ? multiTextureProgramFor(batchTextureCount_) : batchProgram_;
    const bool runs = multiBatch && !program;  // the program does not build: draw unit by unit
    if (runs) program = textureProgram_;
    // False also for a multi-texture batch that ended up with one texture: it uses the one-texture
    // program and needs no units.
    const bool multi = multiBatch && program != textureProgram_;
    useProgram(program->getProgram());
    const Target& target = targets_.back();
    program->setUniformsForBuiltins(target.projection, target.stamp);
    if (multi) {
        for (int i = 0; i < batchTextureCount_; ++i) bindTextureUnit(i, batchTextures_[i]);
    } else if (multiBatch && !runs) {
        bindTexture(batchTextures_[0]);
    } else if (!multiBatch && batchTexture_) {
        bindTexture(batchTexture_);
    }
    setBlendFunc(batchBlend_);

    // The batch goes to the GL in one upload; giving the whole store each time lets the
    // driver hand over a fresh one instead of waiting for the last draw from it.
    if (!vertexBuffer_) makeBuffers();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchVertices_.size() * sizeof(Vertex)),
                 batchVertices_.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_POSITION);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_COLOR);
    glEnableVertexAttribArray(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    if (multi) {
        // glVertexAttribPointer has already tied the attributes above to the vertex buffer, so
        // another buffer can be bound here.
        glBindBuffer(GL_ARRAY_BUFFER, unitBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchUnits_.size() * sizeof(float)),
                     batchUnits_.data(), GL_STREAM_DRAW);
        glEnableVertexAttribArray(MultiTextureProgram::VERTEX_ATTRIB_TEXTURE_UNIT);
        glVertexAttribPointer(MultiTextureProgram::VERTEX_ATTRIB_TEXTURE_UNIT, 1, GL_FLOAT, GL_FALSE, sizeof(float),
                              nullptr);
    }
    if (runs) {
        drawUnitRuns();
    } else {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
    }
    // Code drawing after this from its own arrays finds no buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // Other programs have no attribute 3: leave no client pointer behind for them.
    if (multi) glDisableVertexAttribArray(MultiTextureProgram::VERTEX_ATTRIB_TEXTURE_UNIT);
    drawnQuads_ += static_cast<unsigned>(quads);
    batchVertices_.clear();
    batchUnits_.clear();
    batchTextureCount_ = 0;
    batchMulti_ = false;
}

// ---------------------------------------------------------------- targets

Renderer::Target Renderer::frameTarget() const
{
    Target target{};
    target.framebuffer = defaultFramebuffer_;
    target.viewport = Rect(0, 0, float(targetWidth_), float(targetHeight_));
    Size design{float(targetWidth_), float(targetHeight_)};
    if (GLView* view = Director::getInstance()->getOpenGLView()) {
        Size resolution = view->getDesignResolutionSize();
        Rect viewport = view->getViewPortRect();
        if (resolution.width > 0 && resolution.height > 0 && viewport.size.width > 0 &&
            viewport.size.height > 0) {
            // The projection spans design points and the viewport pixels: a 480 x 320 design in a
            // 960 x 640 viewport draws at twice the size.
            design = resolution;
            target.viewport = viewport;
        }
    }
    ortho(target.projection, std::max(design.width, 1.0f), std::max(design.height, 1.0f));
    target.stamp = ++gProjectionStamp;
    return target;
}

// Only stores the values; drawScene() reads them when it rebuilds the target stack.
void Renderer::setDefaultTarget(unsigned framebuffer, int width, int height)
{
    defaultFramebuffer_ = framebuffer;
    targetWidth_ = width;
    targetHeight_ = height;
}

void Renderer::applyTarget(const Target& target)
{
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(static_cast<GLint>(target.viewport.origin.x), static_cast<GLint>(target.viewport.origin.y),
               static_cast<GLsizei>(target.viewport.size.width),
               static_cast<GLsizei>(target.viewport.size.height));
}

void Renderer::pushTarget(unsigned framebuffer, const Rect& viewport, const Size& projectionSize)
{
    flush();
    Target target{};
    target.framebuffer = framebuffer;
    target.viewport = viewport;
    ortho(target.projection, std::max(projectionSize.width, 1.0f), std::max(projectionSize.height, 1.0f));
    target.stamp = ++gProjectionStamp;
    targets_.push_back(target);
    applyTarget(targets_.back());
    // The new target has no clips, so those of the outer target rest until popTarget() applies
    // them again.
    applyClipState(targets_.back());
}

void Renderer::popTarget()
{
    flush();
    if (targets_.size() <= 1) {
        log("Renderer: popTarget without pushTarget");
        return;
    }
    targets_.pop_back();
    // The restored projection must be set again on programs that saw the pushed one.
    targets_.back().stamp = ++gProjectionStamp;
    applyTarget(targets_.back());
    applyClipState(targets_.back());
}

void Renderer::clearTarget(const Color4F& color)
{
    glClearColor(color.r, color.g, color.b, color.a);
    // glClear obeys the stencil write mask too. The stencil must start at 0, the depth at which no
    // clip is open.
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::finish()
{
    glFinish();
}

// Reads from the framebuffer bound at the moment, y counted from the bottom. The caller provides
// width * height * 4 bytes.
bool Renderer::readPixels(int x, int y, int width, int height, std::uint8_t* rgba) const
{
    if (!rgba || width <= 0 || height <= 0) return false;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return glGetError() == GL_NO_ERROR;
}

Image* Renderer::newImage(int x, int y, int width, int height) const
{
    if (width <= 0 || height <= 0) return nullptr;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(stride * height);
    if (!readPixels(x, y, width, height, pixels.data())) {
        log("Renderer: cannot read %dx%d pixels", width, height);
        return nullptr;
    }
    // GL gives the bottom row first; images keep the top row first.
    for (int row = 0; row < height / 2; ++row) {
        // Swaps rows from both ends towards the middle: of 5 rows, 0 and 4, then 1 and 3, while
        // row 2 stays.
        std::swap_ranges(pixels.begin() + row * stride, pixels.begin() + (row + 1) * stride,
                         pixels.begin() + (height - 1 - row) * stride);
    }
    Image* image = Image::create();
    if (!image || !image->initWithRawData(pixels.data(), width, height, true)) return nullptr;
    return image;
}

// ---------------------------------------------------------------- clipping

void Renderer::pushClipRects(const std::vector<Rect>& worldRects)
{
    // Queued at Z 0 so that the clip takes its place among the quads. A quad with another Z in the
    // same group sorts outside the pair and is not clipped by it. The rects are copied because the
    // caller's list may be gone by then.
    addCustomCommand(0.0f, [this, worldRects] { beginClip(worldRects); });
}

void Renderer::popClip()
{
    addCustomCommand(0.0f, [this] { endClip(); });
}

Rect Renderer::toTargetPixels(const Rect& points) const
{
    const Target& target = targets_.back();
    // Pixels for each point: a projection 480 wide has 2 / 480 here, so a 960-pixel viewport gives
    // 2 / 480 * 0.5 * 960 = 2.
    float sx = target.projection[0] * 0.5f * target.viewport.size.width;
    float sy = target.projection[5] * 0.5f * target.viewport.size.height;
    return Rect(target.viewport.origin.x + points.origin.x * sx, target.viewport.origin.y + points.origin.y * sy,
                points.size.width * sx, points.size.height * sy);
}

void Renderer::drawStencilRects(const std::vector<Rect>& rects)
{
    std::vector<Vertex>& vertices = batchVertices_;  // empty: flushed before any clip change
    for (const Rect& r : rects) {
        Vertex v;
        v.x = r.getMinX(); v.y = r.getMinY(); vertices.push_back(v);
        v.x = r.getMaxX(); vertices.push_back(v);
        v.x = r.getMinX(); v.y = r.getMaxY(); vertices.push_back(v);
        v.x = r.getMaxX(); vertices.push_back(v);
    }
    if (vertices.empty()) return;
    batchMulti_ = false;
    batchProgram_ = colorProgram_;
    batchTexture_ = 0;
    batchBlend_ = BlendFunc::DISABLE;
    // Going through flush() reuses the target's projection and the shared buffers, while the
    // caller's stencil setup decides what is marked.
    flush();
}

void Renderer::beginClip(const std::vector<Rect>& rects)
{
    flush();
    Target& target = targets_.back();
    target.clips.push_back(rects);
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (stencilBits > 0) {
        // Mark the rects' pixels that pass the enclosing clips with the new depth.
        const GLint depth = static_cast<GLint>(target.clips.size());
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // The second nested clip has depth 2: only pixels at 1, inside the first clip, pass and
        // rise to 2.
        glStencilFunc(GL_EQUAL, depth - 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);  // overlapping rects: only the first counts
        drawStencilRects(rects);
    }
    applyClipState(target);
}

void Renderer::endClip()
{
    flush();
    Target& target = targets_.back();
    if (target.clips.empty()) {
        log("Renderer: popClip without pushClipRects");
        return;
    }
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (stencilBits > 0) {
        const GLint depth = static_cast<GLint>(target.clips.size());
        glEnable(GL_STENCIL_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // Undoes beginClip() by drawing the same rects again: pixels at this depth fall back by
        // one. A pixel under two overlapping rects no longer equals the depth after the first, so
        // it falls only once.
        glStencilFunc(GL_EQUAL, depth, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_DECR);
        drawStencilRects(target.clips.back());
    }
    target.clips.pop_back();
    applyClipState(target);
}

// Stencil test (or scissor) and colour mask for the target's current clip depth.
void Renderer::applyClipState(Target& target)
{
    glColorMask(colorMask_[0], colorMask_[1], colorMask_[2], colorMask_[3]);
    // Ordinary drawing must leave the marks alone.
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (target.clips.empty()) {
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    GLint stencilBits = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    if (stencilBits > 0) {
        glEnable(GL_STENCIL_TEST);
        // Only pixels inside all open clips have been raised to the full depth.
        glStencilFunc(GL_EQUAL, static_cast<GLint>(target.clips.size()), 0xFF);
        return;
    }
    // No stencil: the intersection of the clips' bounding boxes.
    Rect box;
    bool first = true;
    for (const auto& rects : target.clips) {
        if (rects.empty()) continue;
        Rect bounds = rects.front();
        for (const Rect& r : rects) bounds = bounds.unionWithRect(r);
        if (first) {
            box = bounds;
            first = false;
        } else {
            // The x ranges 0..100 and 50..150 meet in 50..100. Ranges that do not meet give a
            // negative size, which becomes 0 because glScissor rejects negative ones.
            float minX = std::max(box.getMinX(), bounds.getMinX()), minY = std::max(box.getMinY(), bounds.getMinY());
            float maxX = std::min(box.getMaxX(), bounds.getMaxX()), maxY = std::min(box.getMaxY(), bounds.getMaxY());
            box = Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
        }
    }
    Rect pixels = toTargetPixels(box);
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(pixels.origin.x), static_cast<GLint>(pixels.origin.y),
              static_cast<GLsizei>(pixels.size.width + 0.5f), static_cast<GLsizei>(pixels.size.height + 0.5f));
}

// ---------------------------------------------------------------- state

void Renderer::useProgram(unsigned program)
{
    if (program == currentProgram_) return;
    glUseProgram(program);
    currentProgram_ = program;
}

void Renderer::bindTexture(unsigned texture)
{
    bindTextureUnit(0, texture);
}

void Renderer::bindTextureUnit(int unit, unsigned texture)
{
    if (texture == currentTextures_[unit]) return;
    // Unit 0 stays the active one between calls: uploads bind there.
    if (unit != 0) glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    if (unit != 0) glActiveTexture(GL_TEXTURE0);
    currentTextures_[unit] = texture;
}

void Renderer::setBlendFunc(const BlendFunc& blend)
{
    bool enable = blend != BlendFunc::DISABLE;
    if (!blendKnown_ || enable != blendEnabled_) {
        if (enable) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
        blendEnabled_ = enable;
    }
    if (enable && (!blendKnown_ || blend != currentBlend_)) {
        glBlendFunc(blend.src, blend.dst);
        currentBlend_ = blend;
    }
    blendKnown_ = true;
}

void Renderer::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    // Earlier quads are drawn under the old mask first. The stored copy lets applyClipState()
    // restore it after stencil drawing; without a renderer only the GL call is made.
    if (gInstance) {
        gInstance->flush();
        gInstance->colorMask_[0] = red;
        gInstance->colorMask_[1] = green;
        gInstance->colorMask_[2] = blue;
        gInstance->colorMask_[3] = alpha;
    }
    glColorMask(red, green, blue, alpha);
}

// The GL may hand a deleted name out again; a stale entry would then make useProgram() skip the
// bind of the new program.
void Renderer::forgetProgram(unsigned program)
{
    if (currentProgram_ == program) currentProgram_ = kUnknownName;
}

void Renderer::forgetTexture(unsigned texture)
{
    for (unsigned& bound : currentTextures_) {
        if (bound == texture) bound = kUnknownName;
    }
}

// For use after code that set GL state by itself. Unit 0 is made active because bindTextureUnit()
// takes that for granted.
void Renderer::invalidateStateCache()
{
    currentProgram_ = kUnknownName;
    for (unsigned& bound : currentTextures_) bound = kUnknownName;
    glActiveTexture(GL_TEXTURE0);
    blendKnown_ = false;
}

}  // namespace engine
