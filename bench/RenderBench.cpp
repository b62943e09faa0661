// Drawing 1,000 sprites headless through EGL, beside a raw OpenGL ES 2 program of our own
// drawing the same quads in the same process and context. The engine's frame is a whole
// Director::mainLoop (visit, batching, GL calls) of a still scene: 1,000 32 x 32 sprites,
// 1280 x 720 frame, 800 x 480 design at fixed width. The raw program per frame transforms
// the same 1,000 quads, uploads them in one buffer and makes one draw call per run of
// quads sharing a texture. Both wait for GL with glFinish. Cases: one texture; two
// textures taking turns (a run per quad for the raw program).
//
//   RenderBench [--reps N] [--one-texture-per-call]
//       per-frame medians (wall, main-thread CPU), draw calls, main-thread allocations,
//       and the ratio engine / raw; the flag turns the engine's multi-texture batches off
#include <GLES2/gl2.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "BenchAlloc.h"
#include "BenchTiming.h"
#include "engine/backend/EglBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

// The raw program numbers four vertices per sprite in 16-bit indices: 1,000 sprites end at index
// 3,999. Above 16,384 sprites the index would wrap, so a larger count needs another index scheme.
constexpr int kSprites = 1000;
constexpr int kSize = 32;
constexpr int kFrames = 60;  // per repetition
// Set by main before the first case and read by measure, so both texture cases run in the same
// mode.
bool gOneTexturePerCall = false;  // --one-texture-per-call: the engine as it batched before

// Builds opaque RGBA pixels, one texel per checker square. The shade goes only into red and green
// of the odd squares: pixel 1 (row 0, column 1) gets it, pixel 33 (row 1, column 1) is white.
// Alpha is 255 everywhere, so premultiplying would change nothing.
std::vector<unsigned char> checkerPixels(unsigned char shade)
{
    std::vector<unsigned char> pixels(std::size_t(kSize) * kSize * 4);
    for (int i = 0; i < kSize * kSize; ++i) {
        const unsigned char v = ((i / kSize + i % kSize) % 2) ? shade : 255;
        pixels[std::size_t(i) * 4 + 0] = v;
        pixels[std::size_t(i) * 4 + 1] = v;
        pixels[std::size_t(i) * 4 + 2] = 255;
        pixels[std::size_t(i) * 4 + 3] = 255;
    }
    return pixels;
}

// Forty sprites to a row, 25 rows for 1,000. Sprite 41 is at (20, 18) and the last, 999, at (780,
// 432). The steps of 20 and 18 are smaller than the 32-point sprites, so neighbours overlap and
// the drawing order shows in the picture.
float spriteX(int i) { return float(i % 40) * 20.0f; }
float spriteY(int i) { return float(i / 40) * 18.0f; }

// ---------------------------------------------------------------- the raw program

const char* const kRawVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

// ES 2 gives fragment shaders no default float precision, hence the first line. The varyings must
// keep the names and types used in the vertex shader, or the program does not link.
const char* const kRawFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Interleaved layout of 20 bytes: position at 0, texture coordinates at 8, colour at 16. The
// attribute pointers in frame() spell out these offsets, so both must change together.
struct RawVertex {
    float x, y, u, v;
    unsigned char color[4];
};

struct RawSprite {
    float x, y;        // position of the centre (design points)
    unsigned texture;  // index into the raw textures
};

// Needs a current GL context for every call: init once, then frame as often as wanted, then
// shutdown. There is no destructor, so the GL objects live until shutdown deletes them.
class RawProgram {
public:
    // Prepares everything that stays the same between frames, which leaves frame() only the
    // transform, the upload and the draws. textureCount must be at least 1, since sprites take
    // their texture by remainder.
    bool init(int textureCount, unsigned framebuffer, const Rect& viewport, const Size& design)
    {
        framebuffer_ = framebuffer;
        viewport_ = viewport;
        program_ = glCreateProgram();
        const GLuint vs = compile(GL_VERTEX_SHADER, kRawVertex);
        const GLuint fs = compile(GL_FRAGMENT_SHADER, kRawFragment);
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        // Attribute locations take effect only at the next link, so they are bound before
        // glLinkProgram. frame() relies on the numbers 0, 1 and 2.
        glBindAttribLocation(program_, 0, "a_position");
        glBindAttribLocation(program_, 1, "a_texCoord");
        glBindAttribLocation(program_, 2, "a_color");
        glLinkProgram(program_);
        GLint linked = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &linked);
        if (!linked) return false;
        // Column-major orthographic projection with the origin at the bottom left: x from 0 to the
        // design width maps to -1 to 1. At width 800, x = 400 gives 400 * 2 / 800 - 1 = 0, the
        // middle.
        float m[16] = {};
        m[0] = 2.0f / design.width;
        m[5] = 2.0f / design.height;
        m[10] = -1.0f;
        m[12] = -1.0f;
        m[13] = -1.0f;
        m[15] = 1.0f;
        // glUniform calls write to the program in use, so it has to be selected before the
        // projection and sampler are set.
        glUseProgram(program_);
        glUniformMatrix4fv(glGetUniformLocation(program_, "u_projection"), 1, GL_FALSE, m);
        glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);
        for (int t = 0; t < textureCount; ++t) {
            GLuint name = 0;
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            // The default minifying filter expects mipmaps. Only level 0 is uploaded, so without
            // this line the texture would be incomplete and sample as black.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            // The same shades as the engine's textures in measure(): 0 for the first, 60 for the
            // second. Change both places together.
            const std::vector<unsigned char> pixels = checkerPixels(static_cast<unsigned char>(60 * t));
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            textures_.push_back(name);
        }
        // With two textures the index goes 0, 1, 0, 1, so no two neighbours share one and every
        // run in frame() is a single quad.
        for (int i = 0; i < kSprites; ++i) sprites_.push_back({spriteX(i), spriteY(i), unsigned(i % textureCount)});
        std::vector<GLushort> indices;
        for (int q = 0; q < kSprites; ++q) {
            const GLushort v = static_cast<GLushort>(q * 4);
            // Corners are numbered bottom left, bottom right, top left, top right; the two
            // triangles share the diagonal. Quad 1 gives 4, 5, 6 and 6, 5, 7.
            indices.insert(indices.end(), {v, GLushort(v + 1), GLushort(v + 2), GLushort(v + 2), GLushort(v + 1),
                                           GLushort(v + 3)});
        }
        glGenBuffers(1, &indexBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &vertexBuffer_);
        // Sized once here, so that frame() overwrites the vertices in place and does not allocate.
        vertices_.resize(std::size_t(kSprites) * 4);
        return glGetError() == GL_NO_ERROR;
    }

    // One frame: clear, transform, one upload, one draw per texture run, wait.
    unsigned frame()
    {
        // The engine draws in the same context between raw frames, so frame() sets the
        // framebuffer, viewport, blending, program and attributes itself each time and assumes
        // nothing is left over.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glViewport(GLint(viewport_.origin.x), GLint(viewport_.origin.y), GLsizei(viewport_.size.width),
                   GLsizei(viewport_.size.height));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program_);
        const float half = kSize / 2.0f;
        for (std::size_t i = 0; i < sprites_.size(); ++i) {
            const RawSprite& s = sprites_[i];
            // The node-to-world affine of an unrotated, unscaled node: a translation.
            const float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
            // Positions are centres while the quad starts at its corner, so half the size, 16,
            // comes off. Sprite 0 at (0, 0) covers -16 to 16 and is partly clipped.
            const float tx = s.x - half, ty = s.y - half;
            RawVertex* v = &vertices_[i * 4];
            const float xs[4] = {0, float(kSize), 0, float(kSize)};
            const float ys[4] = {0, 0, float(kSize), float(kSize)};
            const float us[4] = {0, 1, 0, 1};
            // Texture row 0 is the first row uploaded, and v = 1 at the bottom corners puts that
            // row at the top of the quad.
            const float vs[4] = {1, 1, 0, 0};
            for (int k = 0; k < 4; ++k) {
                v[k] = {a * xs[k] + c * ys[k] + tx, b * xs[k] + d * ys[k] + ty, us[k], vs[k], {255, 255, 255, 255}};
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
        // All 4,000 vertices, 80,000 bytes, go up in one call. Giving the buffer new storage lets
        // the driver keep the old one for draws still pending, without a stall.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(RawVertex)), vertices_.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), reinterpret_cast<void*>(0));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(RawVertex), reinterpret_cast<void*>(8));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(RawVertex), reinterpret_cast<void*>(16));
        glActiveTexture(GL_TEXTURE0);
        unsigned draws = 0;
        std::size_t runStart = 0;
        // Runs one step past the last sprite so that the final run is drawn too. With one texture
        // only i = 1000 gets through, a single draw of 6,000 indices; with two, every i ends a
        // run, giving 1,000 draws of 6. An empty list draws nothing.
        for (std::size_t i = 1; i <= sprites_.size(); ++i) {
            if (i < sprites_.size() && sprites_[i].texture == sprites_[runStart].texture) continue;
            glBindTexture(GL_TEXTURE_2D, textures_[sprites_[runStart].texture]);
            glDrawElements(GL_TRIANGLES, GLsizei((i - runStart) * 6), GL_UNSIGNED_SHORT,
                           reinterpret_cast<void*>(runStart * 6 * sizeof(GLushort)));
            ++draws;
            runStart = i;
        }
        glFinish();
        // Leave no buffer bound: the engine draws from client memory.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        return draws;
    }

    void shutdown()
    {
        glDeleteTextures(GLsizei(textures_.size()), textures_.data());
        glDeleteBuffers(1, &vertexBuffer_);
        glDeleteBuffers(1, &indexBuffer_);
        glDeleteProgram(program_);
    }

private:
    // The compile status is not read here: a shader that failed to compile makes the link fail,
    // and init returns false.
    static GLuint compile(GLenum type, const char* source)
    {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }

    GLuint program_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    unsigned framebuffer_ = 0;
    Rect viewport_;
    std::vector<GLuint> textures_;
    std::vector<RawSprite> sprites_;
    std::vector<RawVertex> vertices_;
};

// ---------------------------------------------------------------- the engine

struct Result {
    // Draw calls are those of the last frame, which stands for all because the scene is still;
    // allocations are averages over all timed engine frames.
    bench::Medians engine, raw;
    double engineDrawCalls = 0, rawDrawCalls = 0;
    double engineAllocations = 0;
    double engineNews = 0;
};

// Runs one case from a fresh director and context. Returns false if the context or the raw program
// cannot be set up; out is filled only on success.
bool measure(int textures, int reps, Result& out)
{
    Director* director = Director::getInstance();
    director->reset();
    GLView* view = GLView::createWithRect("bench", Rect(0, 0, 1280, 720));
    view->setDesignResolutionSize(800, 480, ResolutionPolicy::FixedWidth);
    director->setOpenGLView(view);
    EglBackend backend;
    if (!backend.init(view)) return false;
    std::vector<Texture2D*> pool;
    for (int t = 0; t < textures; ++t) {
        Texture2D* texture = Texture2D::create();
        const std::vector<unsigned char> pixels = checkerPixels(static_cast<unsigned char>(60 * t));
        texture->initWithData(pixels.data(), kSize, kSize, true);
        texture->setAntiAliasTexParameters();
        pool.push_back(texture);
    }
    Scene* scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        Sprite* sprite = Sprite::createWithTexture(pool[std::size_t(i % textures)]);
        sprite->setPosition(spriteX(i), spriteY(i));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);  // the scene change and the uploads stay out of the timing
    Renderer* renderer = Renderer::getInstance();
    renderer->setMultiTextureBatching(!gOneTexturePerCall);

    RawProgram raw;
    // Taking the framebuffer, viewport and design size from the engine makes the raw quads land on
    // the same pixels. This must follow backend.init, because init issues GL calls directly.
    if (!raw.init(textures, renderer->getDefaultFramebuffer(), view->getViewPortRect(),
                  view->getDesignResolutionSize())) {
        return false;
    }
    auto engineFrame = [&] {
        backend.beginFrame();
        director->mainLoop(1.0f / 60.0f);
        renderer->finish();
        backend.endFrame();
    };
    unsigned rawDraws = 0;
    auto rawFrame = [&] {
        rawDraws = raw.frame();
        renderer->invalidateStateCache();  // the raw program changed GL state behind it
    };
    // Ten uncounted pairs after the batching mode is set, so that first-use costs of either
    // program stay out of the samples.
    for (int i = 0; i < 10; ++i) {
        engineFrame();
        rawFrame();
    }
    std::vector<bench::Sample> engineSamples, rawSamples;
    std::uint64_t allocations = 0;
    std::uint64_t news = 0;
    // Each repetition times 60 engine frames, then 60 raw ones, so a change of machine load
    // reaches both. The allocation counters are read before the raw frames start and cover the
    // engine's share alone.
    for (int r = 0; r < reps; ++r) {
        const std::uint64_t before = bench::allocationCount();
        const std::uint64_t newsBefore = bench::newCount();
        engineSamples.push_back(bench::timeOnce(
            [&] {
                for (int f = 0; f < kFrames; ++f) engineFrame();
            },
            kFrames));
        allocations += bench::allocationCount() - before;
        news += bench::newCount() - newsBefore;
        rawSamples.push_back(bench::timeOnce(
            [&] {
                for (int f = 0; f < kFrames; ++f) rawFrame();
            },
            kFrames));
    }
    out.engine = bench::medians(engineSamples);
    out.raw = bench::medians(rawSamples);
    out.engineDrawCalls = renderer->getDrawCallCount();
    out.rawDrawCalls = rawDraws;
    out.engineAllocations = double(allocations) / double(reps * kFrames);
    out.engineNews = double(news) / double(reps * kFrames);
    // The raw GL objects are deleted while the context still exists, and the renderer's cached
    // state is dropped because it may name them. The context itself goes last.
    raw.shutdown();
    renderer->invalidateStateCache();
    director->reset();
    AutoreleasePool::getInstance()->clear();
    backend.shutdown();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    bench::countAllocationsOnThisThread();
    setLogEcho(false);
    const int reps = bench::repetitions(argc, argv);
    // The flag may stand anywhere among the arguments; once seen, later arguments do not clear it.
    for (int i = 1; i < argc; ++i) gOneTexturePerCall |= std::strcmp(argv[i], "--one-texture-per-call") == 0;
    std::printf("RenderBench: %d sprites of %dx%d, 1280x720 frame, EGL; %d frames per repetition%s\n", kSprites,
                kSize, kSize, kFrames, gOneTexturePerCall ? "; one texture per draw call" : "");
    // A failing case ends the program with status 1, after any earlier case has printed its
    // figures. The ratios do not affect the exit status.
    for (int textures : {1, 2}) {
        Result result;
        if (!measure(textures, reps, result)) {
            std::fprintf(stderr, "RenderBench: no EGL context or the raw program does not build\n");
            return 1;
        }
        const std::string what = std::to_string(textures) + (textures == 1 ? " texture" : " textures");
        bench::printMedians("engine frame, " + what, result.engine, reps, "frame");
        bench::printMedians("raw GLES2 frame, " + what, result.raw, reps, "frame");
        std::printf("%-44s engine %.0f, raw %.0f\n", "draw calls per frame", result.engineDrawCalls,
                    result.rawDrawCalls);
        std::printf("%-44s %.2f (of which operator new %.2f)\n", "engine frame main-thread allocations",
                    result.engineAllocations, result.engineNews);
        bench::printRatio("render/raw, " + what, result.engine, result.raw, 1.3);
    }
    return 0;
}
