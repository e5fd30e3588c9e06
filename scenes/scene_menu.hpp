#pragma once
// The main menu, hub of the road between scenes: a bus drives in carrying the song picker and
// the title, a bird hops and flies, the badge cycles the maker's other apps, and the settings
// button, the back key, the picker and the badge lead on. The layer is also the picker's data
// source and delegate (scene_menu_picker.cpp). scene() gives the layer, tag 1, in a new scene;
// callers add their own transition. Every node is a child of the layer; the fields are plain
// references.
#include "engine/nodes/layer.hpp"
#include "engine/nodes/sprite.hpp"
#include "engine/ui/menu.hpp"
#include "engine/ui/table_view.hpp"
#include "scenes/navigation_scene.hpp"

class SceneMenu : public NavigationScene<SceneMenu>, public eng::TableViewDataSource, public eng::TableViewDelegate {
public:
    bool init() override;

    // Scene steps.
    void playOpening();
    void afterOpening();
    void playClosing();
    void afterClosing();

    // Animation members, run by actions of the layer or by touches.
    void aniTitle();
    void sTitleSub();
    void bTitleEnd();
    void aniTerompet();
    void aniBusIdle(eng::Node* node);
    void aniBusBerhenti();
    void aniBurung();
    void aniBurungEnd();
    void aniButtonLagu(eng::Node* node);
    // Members that nothing in the app calls.
    void unfreeze();
    void aniButtonBus1(eng::Node* node);
    void aniButtonBus2(eng::Node* node);

    // Scheduled selectors.
    void gantiIcon(float dt);
    void aniPartikel(float dt);

    void ButtonSettingCallback(eng::Node* sender);
    void ButtonBusCallback(eng::Node* sender);

    void touchesBegan(const eng::TouchSet& touches) override;
    void keyBackClicked() override;

    // The song picker.
    unsigned numberOfCellsInTableView(eng::TableView* table) override;
    eng::Size tableCellSizeForIndex(eng::TableView* table, unsigned idx) override;
    eng::Size cellSizeForTable(eng::TableView* table) override;
    eng::TableViewCell* tableCellAtIndex(eng::TableView* table, unsigned idx) override;
    void scrollViewDidScroll(eng::ScrollView* view) override;
    void scrollViewDidZoom(eng::ScrollView* view) override;
    void tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) override;

    int getExitCode() const { return exitCode; }
    int getSelectedSong() const { return selectedSong; }
    int getIconIndex() const { return iconIndex; }
    bool isFrozen() const { return freeze; }
    bool isTitleTappable() const { return titleTappable; }
    eng::TableView* getSongTable() const { return songTable; }
    eng::Sprite* getTitle() const { return title; }
    eng::Sprite* getHorn() const { return horn; }
    eng::Sprite* getDriverHead() const { return driverHead; }
    eng::Sprite* getBusBodyFront() const { return busBodyFront; }
    eng::Sprite* getBusDoor() const { return busDoor; }
    eng::Sprite* getWheelRear() const { return wheelRear; }
    eng::Sprite* getBirdHead() const { return birdHead; }
    eng::Sprite* getBirdTail() const { return birdTail; }
    eng::Sprite* getBirdWing() const { return birdWing; }
    eng::Sprite* getIconMoreApps() const { return iconMoreApps; }
    eng::Sprite* getBadgeMoreApps() const { return badgeMoreApps; }
    eng::MenuItemImage* getButtonSetting() const { return buttonSetting; }
    eng::MenuItemImage* getButtonBus() const { return buttonBus; }

    SceneMenu() = default;

private:
    void buildBadge();
    void buildCast();
    void buildButtons();
    void buildSongTable();
    void startDrifts();
    void arrive();
    void ride();
    void openCollection();
    void setCellPicture(eng::Sprite* picture, unsigned idx);

    eng::Menu* menuButtons = nullptr;
    eng::TableView* songTable = nullptr;
    eng::Sprite* background = nullptr;
    eng::Sprite* logoMaker = nullptr;
    eng::Sprite* logoProduct = nullptr;
    eng::Sprite* sky = nullptr;
    eng::Sprite* balloon = nullptr;
    eng::Sprite* cloud1 = nullptr;
    eng::Sprite* cloud2 = nullptr;
    eng::Sprite* cloud3 = nullptr;
    eng::Sprite* cloud4 = nullptr;
    eng::Sprite* busBodyBack = nullptr;
    eng::Sprite* driverHand = nullptr;
    eng::Sprite* driverHead = nullptr;
    eng::Sprite* busDoor = nullptr;
    eng::Sprite* wheelFront = nullptr;
    eng::Sprite* wheelRear = nullptr;
    eng::Sprite* busBodyFront = nullptr;
    eng::Sprite* horn = nullptr;
    eng::Sprite* pole = nullptr;
    eng::Sprite* title = nullptr;
    eng::Sprite* foreground = nullptr;
    eng::Sprite* birdTail = nullptr;
    eng::Sprite* birdHead = nullptr;
    eng::Sprite* birdWing = nullptr;
    eng::MenuItemImage* buttonSetting = nullptr;
    eng::MenuItemImage* buttonBus = nullptr;
    bool freeze = false;
    bool titleTappable = false;
    int exitCode = 0;
    int selectedSong = -1;
    int iconIndex = 0;
    eng::Sprite* iconMoreApps = nullptr;
    eng::Sprite* badgeMoreApps = nullptr;
};
