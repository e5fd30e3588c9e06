#pragma once
// A menu of image buttons. The menu is a full-screen node placed by its bottom-left corner;
// its children are MenuItemImage buttons (it retains them like any parent). It takes touches
// before table views and layers, and swallows the ones that begin on an enabled button.
#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/input/touch.hpp"
#include "engine/nodes/sprite.hpp"

namespace eng {

// An image button: a sprite (anchor at the centre) showing its normal picture, or its pressed
// picture while a finger is on it. Pressing swaps only the texture: position, scale, opacity,
// colour and anchor stay as they are. Opacity does not affect hits.
class MenuItemImage : public Sprite {
public:
    using Callback = std::function<void(Node* sender)>;

    // Pictures are file paths below the asset root; both may name the same file.
    static MenuItemImage* create(const std::string& normal, const std::string& pressed,
                                 Callback callback = {});
    // The target is not retained: it is the layer that owns the menu.
    template <class T, class Base>
        requires std::derived_from<T, Base>
    static MenuItemImage* create(const std::string& normal, const std::string& pressed, T* target,
                                 void (Base::*callback)(Node*)) {
        return create(normal, pressed, [target, callback](Node* sender) { (target->*callback)(sender); });
    }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool isEnabled() const { return enabled_; }
    // Disabling a pressed button unpresses it.
    void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    void selected();    // shows the pressed picture
    void unselected();  // shows the normal picture
    // Calls the callback with this button as sender (when enabled).
    void activate();

    const std::string& normalPicture() const { return normalPath_; }
    const std::string& pressedPicture() const { return pressedPath_; }
    // True when the world point lies on the button as it is drawn now (position, anchor, scale,
    // rotation of it and its ancestors); never for a button whose world scale is 0.
    bool containsWorldPoint(Point world) const;

    MenuItemImage() = default;

private:
    void show(Texture* texture);

    RefPtr<Texture> normal_, pressed_;
    std::string normalPath_, pressedPath_;
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class Menu : public Node, public TargetedTouchDelegate {
public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItemImage*>& items);
    // Menu::create(a, b, c); null items are skipped.
    template <class... Items>
        requires(std::convertible_to<Items, MenuItemImage*> && ...)
    static Menu* create(Items... items) {
        return createWithItems({static_cast<MenuItemImage*>(items)...});
    }
    bool init() override;

    // A disabled menu claims no touches (its buttons keep their own flags).
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The button under the finger, or null.
    MenuItemImage* selectedItem() const { return selected_.get(); }

    // The topmost enabled, visible button under the world point, or null.
    MenuItemImage* itemForWorldPoint(Point world) const;

    void onEnter() override;
    void onExit() override;

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    Menu() = default;

private:
    void select(MenuItemImage* item);

    bool enabled_ = true;
    bool tracking_ = false;
    int trackedId_ = 0;
    RefPtr<MenuItemImage> selected_;  // kept even if removed while pressed
};

}  // namespace eng
