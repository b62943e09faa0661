/*
 * Each pixel query follows one path: make sure the canvas and reader exist, turn world points into
 * a clipped pixel rectangle, open the render texture, queue the drawing, then let readPixels queue
 * the read and close the texture, after which the answer is scanned from the reader's buffer.
 * Drawing, uniform changes, colour masks and the read are all queued commands, so their order in
 * the queue matters, and sprites get their looks back only after it has run. The canvas, the
 * reader with its buffer and the two kept looks are shared by all queries, so a buffer's content
 * lasts only until the next read.
 */
#include "framework/ui/PixelCollision.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using vorn::collision::PixelRect;

namespace {

// A pixel of both sprites: red and blue painted there, and enough of them to count.
constexpr std::uint8_t kAlphaThreshold = 50;

float scaleFactor() { return engine::Director::getInstance()->getContentScaleFactor(); }

// A reference for a queued command, dropped when the command goes, run or not.
template <class T>
std::shared_ptr<T> holdUntilRun(T* object)
{
    // The deleter pairs this retain with one release when the last copy of the pointer goes, so a
    // command dropped without running leaks nothing.
    object->retain();
    return std::shared_ptr<T>(object, [](T* o) { o->release(); });
}

}  // namespace

// ----------------------------------------------------------------- the reader

PixelCollision::PixelReaderNode* PixelCollision::PixelReaderNode::create(const engine::Vec2& position)
{
    auto* node = engine::createWithInit<PixelReaderNode>();
    if (node) node->setPosition(position);
    return node;
}

void PixelCollision::PixelReaderNode::setReadSize(const engine::Size& size)
{
    // Four bytes per pixel: a 10 by 3 read needs 120. After a larger read the bytes past that are
    // stale, so scans are bounded by the rectangle and not by getBufferSize().
    const std::size_t bytes = static_cast<std::size_t>(size.width) * 4 * static_cast<std::size_t>(size.height);
    if (bytes > buffer_.size()) buffer_.resize(bytes);
    readSize_ = size;
}

void PixelCollision::PixelReaderNode::draw(engine::Renderer* renderer, const engine::AffineTransform&, std::uint32_t)
{
    auto self = holdUntilRun(this);
    // The origin, size and buffer are looked up when the command runs, not when it is queued, so
    // they must stay unchanged until then.
    renderer->addCustomCommand(getGlobalZOrder(), [self] {
        const int width = static_cast<int>(self->readSize_.width);
        const int height = static_cast<int>(self->readSize_.height);
        if (!engine::Renderer::getInstance()->readPixels(static_cast<int>(self->readOrigin_.x),
                                                         static_cast<int>(self->readOrigin_.y), width, height,
                                                         self->buffer_.data())) {
            engine::log("PixelCollision: cannot read %dx%d pixels", width, height);
        }
    });
}

// ----------------------------------------------------------------- the instance

PixelCollision::PixelCollision() { ready(); }

PixelCollision::~PixelCollision()
{
    if (reader_) reader_->release();
}

// The constructor ignores the result; pixel queries call this again, so a canvas or reader that
// could not be made then is tried anew.
bool PixelCollision::ready()
{
    if (!canvas_.ready("PixelCollision")) return false;
    if (!reader_) {
        reader_ = PixelReaderNode::create(engine::Vec2(0.0f, 0.0f));
        if (!reader_) {
            engine::log("PixelCollision: cannot make the pixel reader");
            return false;
        }
        // This is the reference the destructor gives back; it keeps the reader alive between
        // queries although no parent holds it.
        reader_->retain();
    }
    return true;
}

engine::Rect PixelCollision::getIntersection(const engine::Rect& a, const engine::Rect& b) const
{
    engine::Rect r;
    // With a spanning x 0 to 10 and b 6 to 20 the result is the exact overlap, 6 to 10. With the
    // two swapped it is 0 to 20, which contains the overlap but is wider, so the order of the
    // arguments matters.
    if (a.getMaxX() > b.getMinX()) {
        r.origin.x = b.getMinX();
        r.size.width = a.getMaxX() - b.getMinX();
    } else {
        r.origin.x = a.getMinX();
        r.size.width = b.getMaxX() - a.getMinX();
    }
    if (b.getMaxY() >= a.getMaxY()) {
        r.origin.y = b.getMinY();
        r.size.height = a.getMaxY() - b.getMinY();
    } else {
        r.origin.y = a.getMinY();
        r.size.height = b.getMaxY() - a.getMinY();
    }
    const float scale = scaleFactor();
    return engine::Rect(r.origin.x * scale, r.origin.y * scale, r.size.width * scale, r.size.height * scale);
}

void PixelCollision::renderSprite(engine::Sprite* sprite, bool red)
{
    engine::Renderer* renderer = engine::Renderer::getInstance();
    const int redAt = canvas_.redLocation();
    const int blueAt = canvas_.blueLocation();
    // The look is kept before the program and blending are replaced below; slot 0 belongs to the
    // red pass, slot 1 to the blue one.
    looks_[red ? 0 : 1].keep(sprite);
    auto program = holdUntilRun(canvas_.program());
    // Both passes share one program, so its colours are set by a command queued just ahead of the
    // sprite's drawing. Set directly, the blue values would already have replaced the red ones
    // when the queue runs.
    renderer->addCustomCommand(0.0f, [program, redAt, blueAt, red] {
        program->setUniformLocationWith1f(redAt, red ? 255.0f : 0.0f);
        program->setUniformLocationWith1f(blueAt, red ? 0.0f : 255.0f);
    });
    sprite->setGLProgram(canvas_.program());
    // Adding keeps the red of the first sprite where the second is drawn over it; the test for
    // both colours in one pixel depends on this.
    sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    vorn::collision::drawAlone(renderer, sprite);
}

void PixelCollision::resetSprite(engine::Sprite* sprite)
{
    // Last kept first: a sprite tested against itself gets its first look back.
    for (int i = 1; i >= 0; --i) {
        // For a sprite tested against itself, slot 1 was filled while it already wore the solid
        // program, so slot 0 has to be restored last.
        if (looks_[i].holds(sprite)) looks_[i].restore();
    }
}

bool PixelCollision::collidesWithSprite(engine::Sprite* s1, engine::Sprite* s2, bool pixelAccuracy)
{
    if (!s1 || !s2) return false;
    const engine::Rect a = vorn::collision::worldBoundingBox(s1);
    const engine::Rect b = vorn::collision::worldBoundingBox(s2);
    // Boxes that do not meet settle the question without any drawing, and without pixel accuracy
    // the boxes are the whole answer.
    if (!a.intersectsRect(b) || !pixelAccuracy) return a.intersectsRect(b);
    if (!ready()) return false;

    // Only the overlap can hold pixels of both, so only it is read.
    const PixelRect rect = vorn::collision::toTargetPixels(vorn::collision::overlap(a, b), scaleFactor(),
                                                           canvas_.texture()->getPixelsWide(),
                                                           canvas_.texture()->getPixelsHigh());
    // Leaves before the texture is opened, since only readPixels closes it again.
    if (rect.count() == 0) return false;
    engine::Renderer* renderer = engine::Renderer::getInstance();
    canvas_.texture()->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    renderer->pushClipRects({vorn::collision::toWorld(rect, scaleFactor())});
    renderSprite(s1, true);
    renderSprite(s2, false);
    renderer->popClip();
    readPixels(rect);
    // Must follow readPixels: until the queue has run, the sprites still need the solid program
    // and additive blending.
    resetSprite(s1);
    resetSprite(s2);

    const std::uint8_t* pixel = reader_->getBuffer();
    for (int i = 0; i < rect.count(); ++i, pixel += 4) {
        // Red 200, blue 90, alpha 120 is a hit; the same colours with alpha 50 are not, nor is a
        // pixel with red alone.
        if (pixel[0] != 0 && pixel[2] != 0 && pixel[3] > kAlphaThreshold) return true;
    }
    return false;
}

void PixelCollision::readPixels(const PixelRect& rect)
{
    reader_->setReadOrigin(engine::Vec2(static_cast<float>(rect.x), static_cast<float>(rect.y)));
    // Sizing comes before the clearing below because it may grow and so move the buffer.
    reader_->setReadSize(engine::Size(static_cast<float>(rect.width), static_cast<float>(rect.height)));
    // A failed read is only logged, so zeroing makes it count as empty instead of showing the
    // previous query's pixels.
    std::memset(reader_->getBuffer(), 0, static_cast<std::size_t>(rect.count()) * 4);
    engine::Renderer* renderer = engine::Renderer::getInstance();
    reader_->draw(renderer, engine::AffineTransform::IDENTITY, 0);
    canvas_.texture()->end();  // outside the scene's drawing this runs the queue: the pixels are read
}

bool PixelCollision::readSprite(engine::Sprite* sprite, const PixelRect& rect)
{
    if (rect.count() == 0) return false;
    engine::Renderer* renderer = engine::Renderer::getInstance();
    vorn::collision::SpriteLook look;
    look.keep(sprite);
    canvas_.texture()->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    renderer->pushClipRects({vorn::collision::toWorld(rect, scaleFactor())});
    // The masks are queued around the sprite so that they apply to its drawing alone; without the
    // second one, later drawing would lose green and blue.
    renderer->addCustomCommand(0.0f, [] { engine::Renderer::setColorMask(true, false, false, true); });
    vorn::collision::drawAlone(renderer, sprite);
    renderer->addCustomCommand(0.0f, [] { engine::Renderer::setColorMask(true, true, true, true); });
    renderer->popClip();
    readPixels(rect);
    look.restore();
    return true;
}

bool PixelCollision::collidesWithPoint(engine::Sprite* sprite, const engine::Vec2& point)
{
    if (!sprite || !ready()) return false;
    const engine::Node* parent = sprite->getParent();
    const engine::Vec2 world = parent ? parent->convertToWorldSpace(point) : point;
    const float scale = scaleFactor();
    // Rounding down picks the pixel that holds the point: at scale 2, world (10.3, 4.9) becomes
    // pixel (20, 9). A point outside the texture leaves nothing to read and gives false.
    const PixelRect pixel = vorn::collision::clip(
        PixelRect{static_cast<int>(std::floor(world.x * scale)), static_cast<int>(std::floor(world.y * scale)), 1, 1},
        canvas_.texture()->getPixelsWide(), canvas_.texture()->getPixelsHigh());
    if (!readSprite(sprite, pixel)) return false;
    // Any alpha above zero counts here, unlike the threshold used between two sprites.
    return reader_->getBuffer()[3] != 0;
}

float PixelCollision::getFloorY(engine::Sprite* sprite, float x)
{
    if (!sprite || !ready()) return -1.0f;
    // The column runs over the whole box as drawn: both its ends go to world space, so a
    // scaled parent gives a longer (or shorter) column, never a cut one.
    const engine::Rect box = sprite->getBoundingBox();
    const engine::Node* parent = sprite->getParent();
    auto toWorld = [parent](const engine::Vec2& p) { return parent ? parent->convertToWorldSpace(p) : p; };
    const engine::Vec2 bottom = toWorld(engine::Vec2(x, box.getMinY()));
    const engine::Vec2 top = toWorld(engine::Vec2(x, box.getMaxY()));
    const float scale = scaleFactor();
    // Rounding outwards keeps partly covered rows: world y 10.2 to 14.6 at scale 2 gives rows 20
    // up to but not including 30. Taking the minimum and maximum allows for a parent that flips
    // the column.
    const int firstRow = static_cast<int>(std::floor(std::min(bottom.y, top.y) * scale));
    const int endRow = static_cast<int>(std::ceil(std::max(bottom.y, top.y) * scale));
    const PixelRect full{static_cast<int>(std::floor(bottom.x * scale)), firstRow, 1, endRow - firstRow};
    // Only the part inside the texture is read; rows are still counted from the box's bottom.
    const PixelRect column = vorn::collision::clip(full, canvas_.texture()->getPixelsWide(), canvas_.texture()->getPixelsHigh());
    if (!readSprite(sprite, column)) return -1.0f;
    const std::uint8_t* buffer = reader_->getBuffer();
    // Rows are stored bottom first, so counting down meets the topmost opaque one first.
    for (int row = column.height - 1; row >= 0; --row) {
        if (buffer[row * 4 + 3] == 0) continue;
        // The answer is in the parent's units, like the box: the row's centre taken back there.
        const float worldY = (static_cast<float>(column.y + row) + 0.5f) / scale;
        const float local = parent ? parent->convertToNodeSpace(engine::Vec2(bottom.x, worldY)).y : worldY;
        // Without a parent, at scale 2 and a box bottom of 10.2, row 7 of a column starting at 20
        // has its centre at 13.75, which is 3.55 above the bottom and returns 3.
        return std::floor(local - box.getMinY());
    }
    return -1.0f;
}
