/*
 * Draws into off-screen render textures and compares the result with images read back, a saved
 * file, and the frame itself. Visits and custom commands given to the shared Renderer between
 * beginWithClear and end land in the render texture, and the tests look at the pixels once end has
 * returned. Images have their top row first while the frame is read from the bottom, so comparing
 * them means turning y over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EglFixture.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/RenderTexture.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

class RenderTextureTest : public EglFixture {
protected:
    void SetUp() override
    {
        // The base has to run first because engine() dereferences harness_. A failed assertion
        // there returns only from the base, but harness_ is made before the backend starts, so the
        // next line still has an object to ask.
        EglFixture::SetUp();
        dir_ = engine().writablePath();
    }
    std::string dir_;
    std::vector<std::string> logged() { return engine().logLines(); }
};

Color4B at(const Image* image, int x, int yFromTop)
{
    // Four bytes per pixel, no bounds check: (20, 12) in an image 32 wide starts at (12 * 32 + 20)
    // * 4 = 1616.
    const std::uint8_t* p = image->getData() + (yFromTop * image->getWidth() + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

TEST_F(RenderTextureTest, SavedPngDecodesBackToTheSamePixels)
{
    RenderTexture* target = RenderTexture::create(32, 16);
    ASSERT_NE(target, nullptr);
    LayerColor* left = LayerColor::create(Color4B(255, 0, 0, 255), 16, 16);
    LayerColor* right = LayerColor::create(Color4B(0, 0, 255, 128), 16, 8);  // bottom right, half alpha
    // The layer covers x 16..32 and the lower 8 points, which are rows 8 to 15 of the image
    // counted from the top. Row 2 at x 20 therefore keeps the clear colour, and row 12 is blended.
    right->setPosition(16, 0);
    target->beginWithClear(0, 1, 0, 1);
    left->visit(Renderer::getInstance(), AffineTransform::IDENTITY, 0);
    right->visit(Renderer::getInstance(), AffineTransform::IDENTITY, 0);
    target->end();

    Image* drawn = target->newImage();
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(drawn->getWidth(), 32);
    EXPECT_EQ(at(drawn, 2, 2), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(drawn, 20, 2), Color4B(0, 255, 0, 255));  // top right: the clear colour
    // Blue at alpha 128 adds 128 of blue and keeps 127/255 of the green beneath; the alphas add up
    // to 255 again.
    EXPECT_TRUE(colorNear(at(drawn, 20, 12), Color4B(0, 127, 128, 255), 2));

    ASSERT_TRUE(target->saveToFile("shot.png"));
    Image* loaded = Image::create();
    ASSERT_TRUE(loaded->initWithImageFile(dir_ + "shot.png"));
    ASSERT_EQ(loaded->getDataLen(), drawn->getDataLen());
    // An exact match is possible because the target is opaque, so premultiplying has nothing to
    // round.
    EXPECT_TRUE(std::equal(drawn->getData(), drawn->getData() + drawn->getDataLen(), loaded->getData()));
}

TEST_F(RenderTextureTest, CapturedSceneMatchesTheFrameAndShowsAsASprite)
{
    Scene* scene = Scene::create();
    LayerColor* corner = LayerColor::create(Color4B(255, 255, 0, 255), 20, 10);
    scene->addChild(LayerColor::create(Color4B(0, 0, 80, 255)));
    scene->addChild(corner);
    show(scene);

    RenderTexture* shot = RenderTexture::create(kWidth, kHeight);
    // The position is the texture's centre, so placing it mid-frame makes the sprite cover the
    // frame exactly when it is shown below.
    shot->setPosition(kWidth * 0.5f, kHeight * 0.5f);
    shot->visitInto(scene);
    Image* image = shot->newImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(at(image, 5, kHeight - 5), pixel(5, 5));
    EXPECT_EQ(at(image, 5, kHeight - 5), Color4B(255, 255, 0, 255));
    // Image row y is frame row kHeight - 1 - y, so row 10 from the top is kHeight - 11 from the
    // bottom.
    EXPECT_EQ(at(image, 50, 10), pixel(50, kHeight - 11));

    // Shown in another scene, centred on its position, upright.
    Scene* viewer = Scene::create();
    viewer->addChild(shot);
    show(viewer);
    EXPECT_EQ(pixel(5, 5), Color4B(255, 255, 0, 255));
    EXPECT_EQ(pixel(50, 40), Color4B(0, 0, 80, 255));
}

TEST_F(RenderTextureTest, ReadPixelsInACustomCommandSeesTheRenderTexture)
{
    RenderTexture* target = RenderTexture::create(16, 16);
    Renderer* renderer = Renderer::getInstance();
    // The filler differs from both 0 and 255, so bytes that were never read cannot pass the
    // checks.
    std::vector<std::uint8_t> read(4 * 4 * 4, 0xEE);
    LayerColor* square = LayerColor::create(Color4B(0, 255, 0, 255), 4, 4);
    square->setPosition(8, 8);
    target->beginWithClear(0, 0, 0, 0);
    square->visit(renderer, AffineTransform::IDENTITY, 0);
    // Queued after the square at the same z, so the read sees it already drawn. The lambda holds
    // references to locals, which works because it has run by the time end returns.
    renderer->addCustomCommand(0.0f, [&] { renderer->readPixels(6, 6, 4, 4, read.data()); });
    target->end();
    // Rows bottom first: (6,6) is outside the square, (8,8) inside.
    EXPECT_EQ(read[0 * 4 + 3], 0);
    // The block starts at (6, 6), so column 2 of row 2 is frame point (8, 8), the square's first
    // pixel; + 1 picks its green byte.
    EXPECT_EQ(read[(2 * 4 + 2) * 4 + 1], 255);
    EXPECT_EQ(read[(3 * 4 + 3) * 4 + 3], 255);
}

TEST_F(RenderTextureTest, ProgramFromShaderFilesPaintsWithItsUniformsAndColourMask)
{
    // A solid-colour program in the manner of the collision helpers.
    std::string vsh = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec2 v_texCoord;
void main() { gl_Position = u_MVPMatrix * a_position; v_texCoord = a_texCoord; }
)";
    // Only the texture's alpha is used and the output is multiplied by it, as premultiplied
    // blending expects. The textures' own colour of 9 plays no part in the result.
    std::string fsh = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_color_red;
uniform float u_color_blue;
void main() {
    float a = texture2D(u_texture, v_texCoord).a;
    gl_FragColor = vec4(u_color_red / 255.0, 0.0, u_color_blue / 255.0, 1.0) * a;
}
)";
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(vsh, dir_ + "Solid.vsh"));
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(fsh, dir_ + "Solid.fsh"));
    GLProgram* solid = GLProgram::createWithFilenames(dir_ + "Solid.vsh", dir_ + "Solid.fsh");
    ASSERT_NE(solid, nullptr);
    int red = solid->getUniformLocation("u_color_red");
    int blue = solid->getUniformLocation("u_color_blue");
    ASSERT_GE(red, 0);
    ASSERT_GE(blue, 0);
    EXPECT_EQ(solid->getUniformLocation("u_missing"), -1);

    Renderer* renderer = Renderer::getInstance();
    RenderTexture* target = RenderTexture::create(20, 10);
    Sprite* a = Sprite::createWithTexture(solidTexture(Color4B(9, 9, 9, 255)));
    Sprite* b = Sprite::createWithTexture(solidTexture(Color4B(9, 9, 9, 255)));
    a->setScale(2.0f);
    b->setScale(2.0f);
    a->setPosition(6, 5);   // x 2..10
    b->setPosition(12, 5);  // x 8..16: overlaps a on 8..10
    for (Sprite* s : {a, b}) {
        s->setGLProgram(solid);
        // Additive blending keeps both colours where the sprites overlap; ordinary blending would
        // let the opaque second sprite hide the red.
        s->setBlendFunc(BlendFunc::ADDITIVE);
    }
    target->beginWithClear(0, 0, 0, 0);
    // Uniforms belong to the program, which both sprites share. Setting them directly while
    // queuing would leave both sprites with the last values, so each change is queued just ahead
    // of the sprite it is for.
    renderer->addCustomCommand(0, [=] {
        solid->setUniformLocationWith1f(red, 255);
        solid->setUniformLocationWith1f(blue, 0);
    });
    a->visit(renderer, AffineTransform::IDENTITY, 0);
    renderer->addCustomCommand(0, [=] {
        solid->setUniformLocationWith1f(red, 0);
        solid->setUniformLocationWith1f(blue, 255);
    });
    b->visit(renderer, AffineTransform::IDENTITY, 0);
    target->end();
    Image* image = target->newImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(at(image, 4, 5).r, 255);
    EXPECT_EQ(at(image, 4, 5).b, 0);
    EXPECT_EQ(at(image, 14, 5).b, 255);
    EXPECT_EQ(at(image, 9, 5).r, 255);  // both painted: red and blue
    EXPECT_EQ(at(image, 9, 5).b, 255);

    // A colour mask keeps the blue channel out.
    target->beginWithClear(0, 0, 0, 0);
    // The mask is GL state, so it is queued around the sprite and opened again afterwards;
    // otherwise it would also limit later drawing. The program still holds blue 255 from the pass
    // above, which makes the masked channel the one that b paints.
    renderer->addCustomCommand(0, [] { Renderer::setColorMask(true, false, false, true); });
    b->visit(renderer, AffineTransform::IDENTITY, 0);
    renderer->addCustomCommand(0, [] { Renderer::setColorMask(true, true, true, true); });
    target->end();
    image = target->newImage();
    EXPECT_EQ(at(image, 14, 5).b, 0);
    // The clear left alpha at 0, so 255 proves the sprite was drawn and only its blue was held
    // back.
    EXPECT_EQ(at(image, 14, 5).a, 255);

    // A shader that does not compile is a logged failure.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("void main() { nonsense }", dir_ + "Bad.fsh"));
    EXPECT_EQ(GLProgram::createWithFilenames(dir_ + "Solid.vsh", dir_ + "Bad.fsh"), nullptr);
    // A missing file gives nullptr just as a failed compilation does.
    EXPECT_EQ(GLProgram::createWithFilenames(dir_ + "Solid.vsh", dir_ + "Absent.fsh"), nullptr);
    EXPECT_FALSE(logged().empty());
}

}  // namespace
