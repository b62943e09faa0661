// Layouts drawn through EGL: the background colour fills the box, and a clipping layout
// keeps its children inside it.
#include "../renderer/EglFixture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"

using namespace engine;
using engine::ui::Layout;

namespace {

class LayoutDrawTest : public EglFixture {
protected:
    // The colour type has to be chosen along with the colour, as the layout is meant to draw a
    // plain filled box.
    static Layout* solid(const Color3B& color, const Size& size)
    {
        Layout* layout = Layout::create();
        layout->setBackGroundColorType(Layout::BackGroundColorType::Solid);
        layout->setBackGroundColor(color);
        layout->setContentSize(size);
        return layout;
    }
};

TEST_F(LayoutDrawTest, ClippingKeepsChildrenInsideTheBox)
{
    // The run without clipping is the control: it shows that the child really reaches the outside
    // pixel, so black in the other run is due to clipping.
    for (bool clipping : {true, false}) {
        SCOPED_TRACE(clipping ? "clipping" : "not clipping");
        Scene* scene = Scene::create();
        Layout* box = solid(Color3B::RED, Size(30.0f, 20.0f));
        box->setPosition(10.0f, 10.0f);
        box->setClippingEnabled(clipping);
        Layout* child = solid(Color3B::GREEN, Size(50.0f, 40.0f));
        // The box covers x 10 to 40 and y 10 to 30. The child starts at (25, 10) and reaches (75,
        // 50).
        child->setPosition(15.0f, 0.0f);  // hangs out to the right and above
        box->addChild(child);
        scene->addChild(box);
        show(scene);
        frame();

        EXPECT_EQ(pixel(12, 12), Color4B(255, 0, 0, 255)) << "the box's own colour";
        EXPECT_EQ(pixel(30, 15), Color4B(0, 255, 0, 255)) << "the child inside the box";
        // The point (50, 40) lies beyond the box but within the child.
        const Color4B outside = pixel(50, 40);
        if (clipping) EXPECT_EQ(outside, Color4B::BLACK);
        else EXPECT_EQ(outside, Color4B(0, 255, 0, 255));
    }
}

}  // namespace
