// ListView: a scroll view whose items (widgets) are laid out one after the other along its
// direction, in insertion order: top to bottom when vertical, left to right when
// horizontal, with an optional margin between them and a gravity across. The inner
// container takes the items' total length (at least the view's) and the view's size
// across. Layout happens at once on every change of the items or of the view's size; an
// item resized later needs refreshView().
#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {

class ListView : public ScrollView {
public:
    enum class Gravity : int { Left = 0, Right, CenterHorizontal, Top, Bottom, CenterVertical };

    static ListView* create();
    ~ListView() override;
    bool init() override;

    // Items are retained while in the list.
    void pushBackCustomItem(Widget* item);
    // At index (clamped to the end).
    void insertCustomItem(Widget* item, std::size_t index);
    void removeItem(std::size_t index);
    void removeLastItem();
    void removeAllItems();
    // Null out of range.
    Widget* getItem(std::size_t index) const;
    const std::vector<Widget*>& getItems() const { return items_; }
    // -1 when not an item.
    int getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity gravity);
    Gravity getGravity() const { return gravity_; }
    // Lays the items out again now.
    void refreshView();

    // Widgets added as children become items (at the end).
    using ScrollView::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    void onSizeChanged() override;

private:
    void forgetItem(Widget* item);

    std::vector<Widget*> items_;  // retained
    float margin_ = 0.0f;
    Gravity gravity_ = Gravity::CenterHorizontal;
};

}  // namespace ui
}  // namespace engine
