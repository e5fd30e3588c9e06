// The song picker: the menu layer as the table view's data source and delegate, and the choice.
#include "scenes/scene_menu.hpp"

#include <string>

#include "core/global_var.hpp"
#include "engine/actions/actions.hpp"

using namespace eng::act;

namespace {

constexpr int kCellPictureTag = 1;
constexpr float kMinPickerOffset = -1050;

std::string songButton(char state, unsigned idx) {
    return "gfx/ButtonLagu" + std::string(1, state) + std::to_string(idx + 1) + ".png";
}

}  // namespace

unsigned SceneMenu::numberOfCellsInTableView(eng::TableView*) { return 10; }

eng::Size SceneMenu::tableCellSizeForIndex(eng::TableView*, unsigned) { return {150, 210}; }

eng::Size SceneMenu::cellSizeForTable(eng::TableView*) { return {150, 210}; }

// The chosen cell lights up for 0.2 s whenever it is (re)built; any other cell drops a revert
// still pending from the index it showed before.
void SceneMenu::setCellPicture(eng::Sprite* picture, unsigned idx) {
    if (static_cast<int>(idx) == selectedSong) {
        picture->setPicture(songButton('B', idx));
        picture->runAction(seq({delay(0.2), callN(this, &SceneMenu::aniButtonLagu)}));
    } else {
        picture->stopAllActions();
    }
}

eng::TableViewCell* SceneMenu::tableCellAtIndex(eng::TableView* table, unsigned idx) {
    eng::TableViewCell* cell = table->dequeueCell();
    if (!cell) {
        eng::Sprite* picture = eng::Sprite::create(songButton('A', idx));
        picture->setPosition(69, 103);
        picture->setTag(kCellPictureTag);
        setCellPicture(picture, idx);
        cell = eng::TableViewCell::create();
        cell->addChild(picture);
        return cell;
    }
    auto* picture = dynamic_cast<eng::Sprite*>(cell->getChildByTag(kCellPictureTag));
    if (!picture) return cell;
    picture->setPicture(songButton('A', idx));
    setCellPicture(picture, idx);
    return cell;
}

void SceneMenu::aniButtonLagu(eng::Node* node) {
    if (auto* picture = dynamic_cast<eng::Sprite*>(node)) picture->setPicture(songButton('A', static_cast<unsigned>(selectedSong)));
}

// Never further left than -1050 (ten points short of the end) and never past the left end.
void SceneMenu::scrollViewDidScroll(eng::ScrollView* view) {
    const float x = view->contentOffset().x;
    if (x < kMinPickerOffset)
        view->setContentOffset({kMinPickerOffset, 0}, false);
    else if (x > 0)
        view->setContentOffset({0, 0}, false);
}

void SceneMenu::scrollViewDidZoom(eng::ScrollView*) {}

// Only the first choice counts; it closes into the song half a second later.
void SceneMenu::tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) {
    if (freeze) return;
    freeze = true;
    GlobalVar::playEffect("sfx/touch");
    selectedSong = static_cast<int>(cell->idx());
    const float x = table->contentOffset().x;
    table->reloadData();
    table->setContentOffset({x, 0}, false);
    exitCode = selectedSong + 1;
    runAction(seq({delay(0.5), call(this, &SceneMenu::playClosing)}));
}
