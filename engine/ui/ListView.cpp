/*
 * Keeps an ordered list of retained widgets beside the scroll view's own children and places them
 * in a column or a row. Adding a parentless widget, by item call or by addChild, ends in
 * insertCustomItem; removal ends in removeChild or removeAllChildrenWithCleanup, which keep the
 * list and the children in step. These paths then call refreshView, which sizes the inner
 * container from the summed lengths and walks the items with a cursor.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {
namespace ui {

namespace {

Size scaledSize(const Node* node)
{
    const Size& size = node->getContentSize();
    return Size(size.width * node->getScaleX(), size.height * node->getScaleY());
}

}  // namespace

ListView* ListView::create()
{
    return createWithInit<ListView>();
}

ListView::~ListView()
{
    for (Widget* item : items_) item->release();
}

bool ListView::init()
{
    if (!ScrollView::init()) return false;
    setDirection(Direction::Vertical);
    return true;
}

void ListView::pushBackCustomItem(Widget* item)
{
    insertCustomItem(item, items_.size());
}

void ListView::insertCustomItem(Widget* item, std::size_t index)
{
    // Null and an item already in the list are ignored without a log, so one widget cannot take
    // two places.
    if (!item || getIndex(item) >= 0) return;
    if (item->getParent()) {
        engine::log("ListView: the item already has a parent");
        return;
    }
    // The list's own reference, given back by forgetItem, by the bulk removal or by the
    // destructor.
    item->retain();
    items_.insert(items_.begin() + std::ptrdiff_t(std::min(index, items_.size())), item);
    // The base call is deliberate: this class's addChild would send the parentless widget back
    // here, where the duplicate check would stop it before it became a child.
    ScrollView::addChild(item, item->getLocalZOrder(), item->getTag());
    refreshView();
}

void ListView::removeItem(std::size_t index)
{
    if (index >= items_.size()) return;
    removeChild(items_[index], true);
}

void ListView::removeLastItem()
{
    if (!items_.empty()) removeItem(items_.size() - 1);
}

void ListView::removeAllItems()
{
    removeAllChildrenWithCleanup(true);
}

Widget* ListView::getItem(std::size_t index) const
{
    return index < items_.size() ? items_[index] : nullptr;
}

int ListView::getIndex(const Widget* item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : int(it - items_.begin());
}

void ListView::setItemsMargin(float margin)
{
    margin_ = margin;
    refreshView();
}

void ListView::setGravity(Gravity gravity)
{
    gravity_ = gravity;
    refreshView();
}

void ListView::refreshView()
{
    if (!getInnerContainer()) return;
    // Any direction other than Horizontal is laid out as a column.
    const bool vertical = getDirection() != Direction::Horizontal;
    const Size& view = getContentSize();
    float length = 0.0f;
    for (Widget* item : items_) {
        const Size s = scaledSize(item);
        length += vertical ? s.height : s.width;
    }
    // Margins lie only between items: three items of 40 with a margin of 10 take 120 + 20 = 140.
    // The size test also keeps size() - 1 from wrapping round on an empty list.
    if (items_.size() > 1) length += margin_ * float(items_.size() - 1);
    setInnerContainerSize(vertical ? Size(view.width, length) : Size(length, view.height));
    // Read back because the container may be longer than asked for. With 140 of items in a view
    // 200 high the cursor starts at 200, so a first item of 40 has its bottom at 160 and the
    // column hangs from the top.
    const Size& inner = getInnerContainerSize();

    // Vertical: from the top down; horizontal: from the left.
    float cursor = vertical ? inner.height : 0.0f;
    for (Widget* item : items_) {
        const Size s = scaledSize(item);
        const Vec2 anchor = item->getAnchorPoint();
        float left = 0.0f, bottom = 0.0f;
        if (vertical) {
            bottom = cursor - s.height;
            cursor = bottom - margin_;
            // A gravity meant for the other axis, such as Top in a vertical list, falls through to
            // centring.
            if (gravity_ == Gravity::Right) left = inner.width - s.width;
            else if (gravity_ != Gravity::Left) left = (inner.width - s.width) / 2.0f;
        } else {
            left = cursor;
            cursor = left + s.width + margin_;
            if (gravity_ == Gravity::Top) bottom = inner.height - s.height;
            else if (gravity_ != Gravity::Bottom) bottom = (inner.height - s.height) / 2.0f;
        }
        // A position is where the anchor lies: an item 100 wide with its left edge at 20 and an
        // anchor of 0.5 goes to x 70.
        item->setPosition(left + anchor.x * s.width, bottom + anchor.y * s.height);
    }
}

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    refreshView();
}

void ListView::addChild(Node* child, int localZOrder, int tag)
{
    auto* item = dynamic_cast<Widget*>(child);
    // A null child fails the cast, so the later getParent test is never reached with null.
    if (!item || !getInnerContainer() || child->getParent()) {
        ScrollView::addChild(child, localZOrder, tag);
        return;
    }
    // Set before the insertion, because insertCustomItem reads the order and tag back from the
    // item.
    child->setLocalZOrder(localZOrder);
    child->setTag(tag);
    pushBackCustomItem(item);
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (child) child->setName(name);
    addChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}

void ListView::forgetItem(Widget* item)
{
    auto it = std::find(items_.begin(), items_.end(), item);
    // A widget that is not listed holds no reference of the list, so it must not be released.
    if (it == items_.end()) return;
    items_.erase(it);
    item->release();
}

void ListView::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    // Keeps the child alive through the cast and forgetItem, as the base removal may drop its last
    // other reference.
    child->retain();
    ScrollView::removeChild(child, cleanup);
    if (auto* item = dynamic_cast<Widget*>(child)) forgetItem(item);
    child->release();
    refreshView();
}

void ListView::removeAllChildrenWithCleanup(bool cleanup)
{
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    std::vector<Widget*> items;
    // The member is emptied before any release, so code run by an item's destruction finds no
    // dangling pointers in the list.
    items.swap(items_);
    for (Widget* item : items) item->release();
    refreshView();
}

}  // namespace ui
}  // namespace engine
