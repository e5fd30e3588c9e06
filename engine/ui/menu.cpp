/*
 * Turns touches into button presses. While the menu is in the scene it is registered with the
 * touch dispatcher, claims a touch that begins on an enabled, visible button, and follows that
 * touch id until it ends or is cancelled. Each move goes through select(), which keeps selected_
 * and the pressed picture in step. The button activated is the one under the finger at the end,
 * which need not be the one where the touch began.
 */
#include "engine/ui/menu.hpp"

#include "engine/director/director.hpp"
#include "engine/input/touch_dispatcher.hpp"
#include "engine/render/texture.hpp"

namespace eng {

namespace {

bool visibleUpTheTree(const Node* node) {
    for (const Node* n = node; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

// A null texture gives an empty rectangle, so show() can be called with a picture that is not
// there.
Rect wholePicture(const Texture* t) { return Rect(Point(), t ? t->size() : Size()); }

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& pressed, Callback callback) {
    auto* item = new MenuItemImage();
    item->normalPath_ = normal;
    item->pressedPath_ = pressed;
    item->normal_ = TextureCache::instance().addImage(normal);
    item->pressed_ = pressed == normal ? item->normal_ : RefPtr<Texture>(TextureCache::instance().addImage(pressed));
    item->callback_ = std::move(callback);
    item->show(item->normal_.get());
    item->setAnchorPoint(Point(0.5f, 0.5f));
    item->autorelease();
    return item;
}

void MenuItemImage::show(Texture* texture) { setTextureAndRect(texture, wholePicture(texture)); }

void MenuItemImage::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled_) unselected();
}

void MenuItemImage::selected() {
    selected_ = true;
    show(pressed_.get());
}

void MenuItemImage::unselected() {
    selected_ = false;
    show(normal_.get());
}

void MenuItemImage::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may drop the last other reference to this button or replace itself.
    RefPtr<MenuItemImage> keep(this);
    // Runs a copy, because setCallback() called from inside the callback would destroy the
    // function object, and its captures, in mid-call.
    Callback callback = callback_;
    callback(this);
}

bool MenuItemImage::containsWorldPoint(Point world) const {
    Affine w = nodeToWorldTransform();
    if (w.a * w.d - w.b * w.c == 0) return false;  // scaled to nothing: never hit
    Point local = w.inverse().apply(world);
    Size s = contentSize();
    return Rect(0, 0, s.width, s.height).contains(local);
}

Menu* Menu::create() { return makeAutoreleased<Menu>(); }

Menu* Menu::createWithItems(const std::vector<MenuItemImage*>& items) {
    Menu* menu = create();
    if (!menu) return nullptr;
    for (MenuItemImage* item : items)
        if (item) menu->addChild(item);
    return menu;
}

bool Menu::init() {
    setContentSize(Director::instance().winSize());
    setAnchorPoint(Point(0, 0));
    setPosition(0, 0);
    return true;
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Only the picture changes here. The touch stays tracked, and its next move or its end sees
    // enabled_ false and clears selected_ without activating anything.
    if (!enabled_ && selected_) selected_->unselected();
}

MenuItemImage* Menu::itemForWorldPoint(Point world) const {
    const auto& kids = children();
    // Topmost first: the last drawn is the one the finger sees.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        // Children that are not image buttons are passed over, and so they don't block a button
        // beneath them.
        auto* item = dynamic_cast<MenuItemImage*>(*it);
        if (!item || !item->isEnabled() || !visibleUpTheTree(item)) continue;
        if (item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

void Menu::onEnter() {
    Node::onEnter();
    TouchDispatcher::instance().addTargetedDelegate(this, kMenuTouchPriority, true, this);
}

void Menu::onExit() {
    TouchDispatcher::instance().removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    if (selected_) selected_->unselected();
    selected_.reset();
    tracking_ = false;
    Node::onExit();
}

void Menu::select(MenuItemImage* item) {
    // Moves within one button stop here, so its texture is not set again for each of them.
    if (item == selected_.get()) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (item) item->selected();
}

bool Menu::touchBegan(Touch* touch) {
    if (tracking_ || !enabled_ || !isRunning() || !visibleUpTheTree(this)) return false;
    MenuItemImage* item = itemForWorldPoint(touch->location());
    if (!item) return false;
    tracking_ = true;
    trackedId_ = touch->id();
    select(item);
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracking_ || touch->id() != trackedId_) return;
    select(enabled_ ? itemForWorldPoint(touch->location()) : nullptr);
}

void Menu::touchEnded(Touch* touch) {
    // A second finger has another id and can neither move nor end the press.
    if (!tracking_ || touch->id() != trackedId_) return;
    tracking_ = false;
    RefPtr<Menu> keep(this);
    // The hit is retained before select(nullptr) gives up selected_, and the normal picture is
    // back before the callback runs. Since tracking_ is already false, the callback finds the menu
    // ready for a new touch.
    RefPtr<MenuItemImage> hit(enabled_ ? itemForWorldPoint(touch->location()) : nullptr);
    select(nullptr);
    if (hit) hit->activate();
}

void Menu::touchCancelled(Touch* touch) {
    if (!tracking_ || touch->id() != trackedId_) return;
    tracking_ = false;
    select(nullptr);
}

}  // namespace eng
