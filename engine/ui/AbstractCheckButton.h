// AbstractCheckButton: what check boxes and radio buttons share: a box picture, a box
// picture shown while pressed, a cross shown over the box while selected, and disabled
// forms of the box and the cross; the selected state; the press zoom (on by default).
// Setting the selected state from code sends no event; a tap does, in the subclasses.
#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class AbstractCheckButton : public Widget {
public:
    enum class EventType : int { Selected = 0, Unselected = 1 };

    AbstractCheckButton();
    bool init() override;
    bool init(const std::string& backGround, const std::string& backGroundSelected, const std::string& cross,
              const std::string& backGroundDisabled, const std::string& frontCrossDisabled, TextureResType type);

    // Empty names leave those pictures out; a missing one leaves its state without one.
    void loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                      const std::string& cross, const std::string& backGroundDisabled,
                      const std::string& frontCrossDisabled, TextureResType type = TextureResType::Local);
    void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::Local);

    bool isSelected() const { return selected_; }
    // No event.
    virtual void setSelected(bool selected);

    Scale9Sprite* getRendererBackground() const { return backGround_; }
    Scale9Sprite* getRendererBackgroundSelected() const { return backGroundSelected_; }
    Scale9Sprite* getRendererFrontCross() const { return frontCross_; }
    Scale9Sprite* getRendererBackgroundDisabled() const { return backGroundDisabled_; }
    Scale9Sprite* getRendererFrontCrossDisabled() const { return frontCrossDisabled_; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    void onPressStateChangedToNormal() override { updateLook(); }
    void onPressStateChangedToPressed() override { updateLook(); }
    void onPressStateChangedToDisabled() override { updateLook(); }
    void onSizeChanged() override;
    void collectZoomNodes(std::vector<Node*>& out) override;

    // Shows the pictures of the current state and selection.
    void updateLook();

private:
    void loadInto(Scale9Sprite* picture, bool& loaded, const std::string& name, TextureResType type);

    // Children, made in init.
    Scale9Sprite* backGround_ = nullptr;
    Scale9Sprite* backGroundSelected_ = nullptr;
    Scale9Sprite* frontCross_ = nullptr;
    Scale9Sprite* backGroundDisabled_ = nullptr;
    Scale9Sprite* frontCrossDisabled_ = nullptr;
    bool backGroundLoaded_ = false;
    bool backGroundSelectedLoaded_ = false;
    bool frontCrossLoaded_ = false;
    bool backGroundDisabledLoaded_ = false;
    bool frontCrossDisabledLoaded_ = false;
    bool selected_ = false;
};

}  // namespace ui
}  // namespace engine
