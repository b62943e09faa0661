/*
 * Loads pictures into an image view from files and from the sprite-frame cache, then checks the
 * texture shown and the size of the view. By default the size follows the picture. Once a size is
 * set by hand, the picture is stretched to it instead.
 */
#include "WidgetFixture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Scale9Sprite.h"

using namespace engine;
using engine::ui::ImageView;
using TextureResType = engine::ui::Widget::TextureResType;

namespace {

class ImageViewTest : public WidgetFixture {
protected:
    // Gives null when the renderer has no frame, which is how the tests recognise an empty view.
    // The cast is unchecked and relies on the renderer being a Scale9Sprite.
    static Texture2D* shownTexture(ImageView* view)
    {
        auto* picture = static_cast<ui::Scale9Sprite*>(view->getVirtualRenderer());
        return picture->getSpriteFrame() ? picture->getSpriteFrame()->getTexture() : nullptr;
    }
};

TEST_F(ImageViewTest, LoadTextureChangesThePictureAndTheSize)
{
    const std::string small = picture("small.png", 20, 10), large = picture("large.png", 64, 48);
    ImageView* view = ImageView::create(small);
    scene->addChild(view);
    Texture2D* first = shownTexture(view);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(view->getContentSize(), Size(20.0f, 10.0f));

    view->loadTexture(large);
    EXPECT_NE(shownTexture(view), first);
    EXPECT_EQ(view->getContentSize(), Size(64.0f, 48.0f));
    // The picture sits in the middle of the content.
    EXPECT_EQ(view->getVirtualRenderer()->getPosition(), Vec2(32.0f, 24.0f));

    // From the sprite-frame cache (texture source 1).
    cachedFrame("light-on", 30, 40);
    view->loadTexture("light-on", TextureResType::SpriteFrame);
    EXPECT_EQ(view->getContentSize(), Size(30.0f, 40.0f));
    EXPECT_EQ(int(view->getTextureType()), 1);
}

TEST_F(ImageViewTest, AWantedSizeStretchesThePicture)
{
    ImageView* view = ImageView::create(picture("small.png", 20, 10));
    view->ignoreContentAdaptWithSize(false);
    view->setContentSize(Size(100.0f, 50.0f));
    // The new picture is 64 x 48, but the view keeps the wanted 100 x 50 and the picture takes
    // that size.
    view->loadTexture(picture("large.png", 64, 48));
    EXPECT_EQ(view->getContentSize(), Size(100.0f, 50.0f));
    EXPECT_EQ(static_cast<ui::Scale9Sprite*>(view->getVirtualRenderer())->getPreferredSize(), Size(100.0f, 50.0f));
}

TEST_F(ImageViewTest, MissingPictureEmptiesTheViewOnceAndKeepsItsSize)
{
    ImageView* view = ImageView::create(picture("small.png", 20, 10));
    // Clears earlier messages, so the lines counted below come from the missing picture.
    engine().clearLog();
    view->loadTexture("missing.png");
    EXPECT_EQ(shownTexture(view), nullptr);
    EXPECT_EQ(view->getContentSize(), Size(20.0f, 10.0f));
    // The count after the first failed load is the reference. Ten more loads of the same name must
    // not add a line.
    const std::size_t lines = engine().logLines().size();
    EXPECT_GT(lines, 0u);
    // Reloading the same name every frame (a blink) does not look it up again.
    for (int i = 0; i < 10; ++i) view->loadTexture("missing.png");
    EXPECT_EQ(engine().logLines().size(), lines);
    // A failed name must not block a later load of another picture.
    view->loadTexture(picture("large.png", 64, 48));
    EXPECT_NE(shownTexture(view), nullptr);
}

}  // namespace
