#pragma once
// A table view: a scroll view whose content is a row (horizontal) or column (vertical) of cells
// asked from a data source. Only the cells in view are in the container; cells that leave the
// view are kept for reuse and handed back by dequeueCell(). The data source and the delegate
// are not owned (usually the layer that owns the table).
#include <vector>

#include "engine/base/geometry.hpp"
#include "engine/ui/scroll_view.hpp"

namespace eng {

class TableView;

// A plain node placed by its bottom-left corner in the container, with its cell size as content
// size once shown; add the cell's pictures to it.
class TableViewCell : public Node {
public:
    static TableViewCell* create();
    static constexpr unsigned kInvalidIndex = ~0u;
    unsigned idx() const { return idx_; }
    void setIdx(unsigned i) { idx_ = i; }
    // Forgets the index (when recycled).
    void reset() { idx_ = kInvalidIndex; }

    TableViewCell() = default;

private:
    unsigned idx_ = kInvalidIndex;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual unsigned numberOfCellsInTableView(TableView* table) = 0;
    // Points; the default asks cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, unsigned idx) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView* table) { return Size(); }
    // A cell from table->dequeueCell() or a new autoreleased one; the table retains it.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned idx) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    // A touch began and ended on this cell and travelled less than 10 points. The cell (and the
    // table) stay alive through the call, even if the callback reloads the table.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) {}
    virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {}
    virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {}
};

enum class TableViewFillOrder { TopDown, BottomUp };  // vertical tables: where cell 0 goes

class TableView : public ScrollView {
public:
    // Vertical by default; the cells are loaded when the table enters the scene or on reloadData.
    static TableView* create(TableViewDataSource* dataSource, Size viewSize);

    void setDataSource(TableViewDataSource* ds) { dataSource_ = ds; }
    TableViewDataSource* dataSource() const { return dataSource_; }
    // Also becomes the scroll delegate.
    void setDelegate(TableViewDelegate* d);
    TableViewDelegate* tableDelegate() const { return tableDelegate_; }
    // Lays the cells out again when they are loaded (the scroll view's setter does not).
    void setDirection(ScrollViewDirection d);
    void setVerticalFillOrder(TableViewFillOrder order);
    TableViewFillOrder verticalFillOrder() const { return fillOrder_; }

    // Drops every cell into the reuse queue, asks the sizes and the visible cells again and
    // keeps the content offset, clamped into the new bounds.
    void reloadData();
    // A recycled cell (autoreleased, out of the container), or null.
    TableViewCell* dequeueCell();
    // The cell shown for idx, or null when it is not in view.
    TableViewCell* cellAtIndex(unsigned idx) const;
    // Index of the cell under a point of the container's space, or kInvalidIndex.
    unsigned indexFromOffset(Point containerPoint) const;
    // Bottom-left corner of cell idx in the container.
    Point offsetFromIndex(unsigned idx) const;
    unsigned numberOfCells() const { return static_cast<unsigned>(positions_.size() ? positions_.size() - 1 : 0); }
    // Cells in view, and cells waiting for reuse (for tests and dumps).
    std::size_t visibleCellCount() const { return used_.size(); }
    std::size_t recycledCellCount() const { return freed_.size(); }

    void onEnter() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;

    TableView() = default;
    ~TableView() override;

protected:
    void didScroll() override;
    void touchFinished(Touch* touch, bool cancelled) override;

private:
    void updateContentSize();
    void layoutCells();
    void recycle(TableViewCell* cell);
    bool horizontal() const { return direction() == ScrollViewDirection::Horizontal; }
    // Position along the scroll axis from the content's start (cell 0's edge).
    float axisStart(unsigned idx) const { return positions_[idx]; }

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    TableViewFillOrder fillOrder_ = TableViewFillOrder::TopDown;
    std::vector<float> positions_;        // cell edges along the axis, count + 1 entries
    std::vector<TableViewCell*> used_;    // in the container (which retains them)
    std::vector<TableViewCell*> freed_;   // retained by the table
    RefPtr<TableViewCell> touched_;  // highlighted under the finger
    unsigned touchedIndex_ = TableViewCell::kInvalidIndex;
    bool loaded_ = false;
    bool laying_ = false;
};

}  // namespace eng
