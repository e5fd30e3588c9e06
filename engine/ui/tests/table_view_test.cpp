/*
 * Checks a scrolling table of recycled cells against a data source and delegate that count what
 * the table asks and reports. The fixture hangs a horizontal table under a movable parent node,
 * and the tests drag, tap, reload or move it and then compare the offset, the live cells and the
 * counts. A horizontal offset runs from 0 down to the view width less the content width, here 440
 * - 1500 = -1060, and the cells shown are those overlapping the 440 points that start at minus the
 * offset. A separate test covers a vertical table, and another logs the clipping at drawing time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/nodes/sprite.hpp"
#include "engine/ui/menu.hpp"
#include "engine/ui/table_view.hpp"
#include "engine/ui/tests/ui_fixture.hpp"

namespace eng::uitest {
namespace {

// The song picker's shape: ten cells of 150 x 210, and a delegate that keeps the offset in
// [-1050, 0] by setting it again from inside the report.
struct Picker : TableViewDataSource, TableViewDelegate {
    unsigned numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, unsigned) override { return cellSize; }
    // Tries the recycled cells before making a new one, so asked = created + reused. A reused cell
    // comes back with its picture still attached, which is why the child is added only on
    // creation.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned) override {
        ++asked;
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
            return cell;
        }
        ++created;
        cell = TableViewCell::create();
        Sprite* picture = Sprite::create(kNormal);
        // The 100-point picture spans x 19..119 of its cell, which the clipping test relies on;
        // the tag 1 given below lets the reload test find it again.
        picture->setPosition(69, 103);
        cell->addChild(picture, 0, 1);
        return cell;
    }
    // Setting the offset here re-enters the table from its own report. The inner call must not be
    // reported again: the test that sets -2000 expects one scroll in all.
    void scrollViewDidScroll(ScrollView* view) override {
        ++scrolls;
        if (!clamp) return;
        float x = view->contentOffset().x;
        if (x < -1050) view->setContentOffset(Point(-1050, 0));
        else if (x > 0) view->setContentOffset(Point(0, 0));
    }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    // The index is recorded before the hook runs, because the hook may reload the table or remove
    // it from the tree.
    void tableCellTouched(TableView* table, TableViewCell* cell) override {
        touched.push_back(cell->idx());
        if (onTouched) onTouched(table, cell);
    }

    unsigned count = 10;
    Size cellSize{150, 210};
    bool clamp = true;
    int asked = 0, created = 0, reused = 0, scrolls = 0, zooms = 0;
    std::vector<unsigned> touched;
    std::function<void(TableView*, TableViewCell*)> onTouched;
};

class TableViewTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // This parent stands between the layer and the table so that tests can move the table in
        // the world without changing its own position.
        bus = Node::create();
        layer->addChild(bus);
        table = TableView::create(&picker, Size(440, 210));
        table->setDirection(ScrollViewDirection::Horizontal);
        table->setPosition(505, 368);  // world x 505..945, y 368..578
        table->setDelegate(&picker);
        bus->addChild(table);
        table->reloadData();
        enter();
    }
    // Lists the indexes that have a live cell now, since cellAtIndex gives null for the others. It
    // goes by the current `count`, so it stays right after a test changes that.
    std::vector<unsigned> shown() const {
        std::vector<unsigned> out;
        for (unsigned i = 0; i < picker.count; ++i)
            if (table->cellAtIndex(i)) out.push_back(i);
        return out;
    }
    void settleAt(float x) {
        table->setContentOffset(Point(x, 0));
        // Long enough for a glide left from an earlier touch to end; the bounce test expects one
        // to be over within 0.25.
        advance(0.3);
    }

    Picker picker;
    Node* bus = nullptr;
    TableView* table = nullptr;
};

using Cells = std::vector<unsigned>;

TEST_F(TableViewTest, DraggingStopsAtBothEndsUnderAClampingDelegateAndRecyclesCells) {
    EXPECT_EQ(shown(), (Cells{0, 1, 2}));
    // Moves 2000 points left in steps of 40, less than a cell's width, so no cell is jumped over
    // on the way.
    drag({900, 450}, {-1100, 450});
    EXPECT_EQ(table->contentOffset(), Point(-1050, 0));
    EXPECT_EQ(shown(), (Cells{7, 8, 9}));
    advance(0.5);  // inside the bounds (-1060 .. 0): nothing to bounce
    EXPECT_EQ(table->contentOffset(), Point(-1050, 0));

    drag({520, 450}, {2520, 450});
    EXPECT_EQ(table->contentOffset(), Point(0, 0));
    EXPECT_EQ(shown(), (Cells{0, 1, 2}));
    // At most four cells of 150 can overlap 440 points, so five leaves room for one spare.
    EXPECT_LE(picker.created, 5);
    // The first view needs 3 cells and each trip brings in 7 more, at least 17 requests; with no
    // more than 5 created, at least 12 are reused.
    EXPECT_GT(picker.reused, 10);
    // Each cell made is either on show or waiting for reuse, so none is lost or counted twice.
    EXPECT_EQ(table->visibleCellCount() + table->recycledCellCount(), std::size_t(picker.created));
    EXPECT_TRUE(picker.touched.empty());
    EXPECT_EQ(layer->began, 2);  // the drags reached the layer as well
    for (unsigned i : shown()) {
        EXPECT_EQ(table->cellAtIndex(i)->position(), table->offsetFromIndex(i));
        EXPECT_EQ(table->cellAtIndex(i)->contentSize(), Size(150, 210));
    }
}

TEST_F(TableViewTest, ReleasedPastAnEndTheContentBouncesBackInside) {
    picker.clamp = false;
    // The finger stays down, so the content can be seen held 100 points past its end; the bounce
    // starts only on the release below.
    drag({600, 450}, {700, 450}, 40, false);
    EXPECT_EQ(table->contentOffset(), Point(100, 0));
    touch(TouchPhase::Ended, {700, 450});
    EXPECT_TRUE(table->isAnimatingOffset());
    int before = picker.scrolls;
    advance(0.25);
    EXPECT_EQ(table->contentOffset(), Point(0, 0));
    EXPECT_GT(picker.scrolls - before, 2);  // every step of the glide is reported

    drag({900, 450}, {-300, 450});
    advance(0.25);
    // Without the clamping delegate the table's own limit applies, 440 - 1500 = -1060, ten points
    // beyond the picker's.
    EXPECT_EQ(table->contentOffset(), Point(-1060, 0));
    EXPECT_EQ(shown(), (Cells{7, 8, 9}));
}

TEST_F(TableViewTest, OffsetsSetByCodeAreReportedOnceAndTheDelegatesOwnValueWins) {
    int before = picker.scrolls;
    table->setContentOffset(Point(-2000, 0));
    EXPECT_EQ(picker.scrolls - before, 1);
    EXPECT_EQ(table->contentOffset(), Point(-1050, 0));
    EXPECT_EQ(shown(), (Cells{7, 8, 9}));
    table->setContentOffset(Point(-1050, 0));  // unchanged: no report
    EXPECT_EQ(picker.scrolls - before, 1);

    table->setContentOffset(Point(-300, 0), true);
    // An animated change leaves the offset alone until time advances.
    EXPECT_EQ(table->contentOffset(), Point(-1050, 0));
    step(3);
    EXPECT_GT(table->contentOffset().x, -1050);
    EXPECT_LT(table->contentOffset().x, -300);
    advance(0.2);
    EXPECT_EQ(table->contentOffset(), Point(-300, 0));
    EXPECT_EQ(shown(), (Cells{2, 3, 4}));

    table->setZoomScale(1.5f);
    EXPECT_EQ(picker.zooms, 1);
}

// At offset 0 a touch at x 600 is 95 points into the view, so cell 0; at -300 it is at 395 in the
// content, so cell 2. A slide of 9 points is still a tap and one of 10 is not, even when the
// finger returns or no Moved reports it. From 650 to 658 is only 8 points, but it crosses the cell
// border at 655, so nothing is reported.
TEST_F(TableViewTest, ATapReportsTheCellUnderTheFingerAndReachesTheLayerToo) {
    struct Case {
        const char* what;
        float offset;
        Point begin;
        std::vector<Point> moves;
        Point end;
        int cell;  // -1: no report
        bool onTable;
    };
    const Case cases[] = {
        {"first cell", 0, {600, 450}, {}, {600, 450}, 0, true},
        {"second cell", 0, {760, 450}, {}, {760, 450}, 1, true},
        {"after scrolling", -300, {600, 450}, {}, {600, 450}, 2, true},
        {"slid 9 points", 0, {600, 450}, {{605, 450}}, {609, 450}, 0, true},
        {"slid 10 points", 0, {600, 450}, {{610, 450}}, {610, 450}, -1, true},
        {"lifted 12 points away", 0, {600, 450}, {}, {612, 450}, -1, true},
        {"out and back", 0, {600, 450}, {{640, 450}, {600, 450}}, {600, 450}, -1, true},
        {"ends on the next cell", 0, {650, 450}, {}, {658, 450}, -1, true},
        {"outside the view", 0, {300, 450}, {}, {300, 450}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settleAt(c.offset);
        picker.touched.clear();
        layer->began = 0;
        touch(TouchPhase::Began, c.begin);
        for (Point p : c.moves) touch(TouchPhase::Moved, p);
        touch(TouchPhase::Ended, c.end);
        EXPECT_EQ(picker.touched, c.cell < 0 ? Cells{} : Cells{unsigned(c.cell)});
        // The table does not swallow touches, so the layer gets one begin whether or not a cell is
        // reported.
        EXPECT_EQ(layer->began, 1);
    }
}

TEST_F(TableViewTest, ReloadFromInsideTheTapKeepsTheCellAliveAndTheStripStill) {
    settleAt(-300);
    AutoreleasePool::drain();  // the tree alone owns the table and its cells
    int askedBefore = picker.asked;
    picker.onTouched = [&](TableView* t, TableViewCell* cell) {
        float x = t->contentOffset().x;
        t->reloadData();
        t->setContentOffset(Point(x, 0));
        EXPECT_EQ(cell->childCount(), 1u);  // still a live cell after the reload
    };
    tap({600, 450});
    EXPECT_EQ(picker.touched, Cells{2});
    // The reload asks once for each of the three visible cells, and setting the same offset again
    // asks for none.
    EXPECT_EQ(picker.asked - askedBefore, 3);
    EXPECT_EQ(table->contentOffset(), Point(-300, 0));
    EXPECT_EQ(shown(), (Cells{2, 3, 4}));

    // A callback that also takes the table out of the tree, as a scene change would.
    picker.onTouched = [&](TableView* t, TableViewCell* cell) {
        t->reloadData();
        // With the pool drained, the tree held the table, yet the cell is still used on the next
        // line; both must last until the callback returns.
        t->removeFromParent();
        EXPECT_EQ(cell->getChildByTag(1)->tag(), 1);
    };
    tap({600, 450});
    EXPECT_EQ(bus->childCount(), 0u);
}

TEST_F(TableViewTest, ReloadKeepsTheOffsetClampedIntoTheNewContent) {
    settleAt(-1050);
    picker.count = 4;  // 600 points wide: the offset may go down to -160
    table->reloadData();
    // The new lower limit is 440 - 600 = -160, which shows content x 160..600 and so cells 1 to 3.
    EXPECT_EQ(table->contentOffset(), Point(-160, 0));
    EXPECT_EQ(shown(), (Cells{1, 2, 3}));
    picker.count = 0;
    table->reloadData();
    EXPECT_EQ(table->contentOffset(), Point(0, 0));
    EXPECT_EQ(table->visibleCellCount(), 0u);
    tap({600, 450});
    EXPECT_TRUE(picker.touched.empty());
}

TEST_F(TableViewTest, TheViewIsHitWhereItIsNowOnAMovingParent) {
    table->setPosition(1555, 368);  // off to the right, as the bus arrives
    tap({600, 450});
    EXPECT_TRUE(picker.touched.empty());
    bus->setPosition(-1050, 0);
    // The parent's move brings the table back to x 505 with no reload, so the hit test must use
    // the current world transform.
    tap({600, 450});
    EXPECT_EQ(picker.touched, Cells{0});
}

TEST_F(TableViewTest, AButtonOverTheTableTakesTheTouchAlone) {
    std::vector<Node*> pressed;
    MenuItemImage* button = MenuItemImage::create(kNormal, kPressed, [&](Node* s) { pressed.push_back(s); });
    button->setPosition(600, 450);
    layer->addChild(Menu::create(button), 9);
    // The button covers x 550..650 and keeps the touch from both the table and the layer; the tap
    // at 800 misses it and lands at 295 in the content, in cell 1.
    tap({600, 450});
    EXPECT_EQ(pressed, std::vector<Node*>{button});
    EXPECT_TRUE(picker.touched.empty());
    EXPECT_EQ(layer->began, 0);
    tap({800, 450});
    EXPECT_EQ(picker.touched, Cells{1});
    EXPECT_EQ(layer->began, 1);
}

// Logs scissor changes and quads in drawing order.
struct ScissorLog : Renderer {
    void drawQuads(Texture*, const Quad* q, std::size_t n, Blend) override {
        // Only the left edge is logged, cut to a whole number, which is enough to tell the quads
        // apart.
        for (std::size_t i = 0; i < n; ++i) events.push_back("quad " + std::to_string(int(q[i].corners[0].pos.x)));
    }
    void setScissor(bool on, const Rect& r) override {
        events.push_back(on ? "clip " + std::to_string(int(r.minX())) + "," + std::to_string(int(r.minY())) + " " +
                                  std::to_string(int(r.size.width)) + "x" + std::to_string(int(r.size.height))
                            : "no clip");
    }
    std::vector<std::string> events;
};

TEST_F(TableViewTest, CellsAreClippedToTheViewsWorldRectangle) {
    bus->setPosition(-100, 0);
    Sprite* after = Sprite::create(kNormal);  // 100 x 40, drawn unclipped after the table
    after->setPosition(50, 20);
    layer->addChild(after, 1);
    ScissorLog log;
    layer->visit(log, Affine());
    // Cell pictures: 100 wide about x 69 of each 150-point cell, from world x 405.
    EXPECT_EQ(log.events, (std::vector<std::string>{"clip 405,368 440x210", "quad 424", "quad 574", "quad 724",
                                                    "no clip", "quad 0"}));
}

TEST(TableViewColumn, ATopDownColumnOpensOnItsFirstCell) {
    struct Column : TableViewDataSource {
        unsigned numberOfCellsInTableView(TableView*) override { return 10; }
        Size cellSizeForTable(TableView*) override { return Size(200, 100); }
        TableViewCell* tableCellAtIndex(TableView* t, unsigned) override {
            TableViewCell* c = t->dequeueCell();
            return c ? c : TableViewCell::create();
        }
    } column;
    RefPtr<TableView> table = TableView::create(&column, Size(200, 300));
    table->reloadData();
    // Content is 1000 high with y pointing up, so the first cell sits at y 900 and the top shows
    // at 300 - 1000 = -700. Content y 700..1000 is then in view; cell 3 ends exactly at 700, and
    // touching the edge does not count as visible.
    EXPECT_EQ(table->contentOffset(), Point(0, -700));
    EXPECT_EQ(table->offsetFromIndex(0), Point(0, 900));
    EXPECT_NE(table->cellAtIndex(0), nullptr);
    EXPECT_NE(table->cellAtIndex(2), nullptr);
    EXPECT_EQ(table->cellAtIndex(3), nullptr);
    table->setContentOffset(Point(0, -500));  // pushed up by 200 points
    EXPECT_EQ(table->cellAtIndex(1), nullptr);
    EXPECT_NE(table->cellAtIndex(4), nullptr);
    // The table and any pool reference to it go while `column`, its data source, still exists.
    table.reset();
    AutoreleasePool::drain();
}

}  // namespace
}  // namespace eng::uitest
