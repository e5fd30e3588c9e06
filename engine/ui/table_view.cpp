/*
 * Shows just the cells in view out of a long row or column and reuses the others. reloadData()
 * asks for all the sizes and builds positions_, the list of cell edges that placement and lookup
 * both read. Offset changes then reach layoutCells() through didScroll(), and it moves cells
 * between used_ and freed_. Pointers in used_ are kept alive by the container, while each entry in
 * freed_ owns one reference. A touch highlights the cell it begins on until it becomes a drag or
 * finishes.
 */
#include "engine/ui/table_view.hpp"

#include <algorithm>
#include <utility>

#include "engine/base/log.hpp"

namespace eng {

TableViewCell* TableViewCell::create() { return makeAutoreleased<TableViewCell>(); }

TableView* TableView::create(TableViewDataSource* dataSource, Size viewSize) {
    auto* table = new TableView();
    table->dataSource_ = dataSource;
    if (!table->initWithViewSize(viewSize, nullptr)) {
        table->release();
        return nullptr;
    }
    table->ScrollView::setDirection(ScrollViewDirection::Vertical);
    table->autorelease();
    return table;
}

TableView::~TableView() {
    // Gives back the reference that recycle() took for each waiting cell.
    for (TableViewCell* cell : freed_) cell->release();
}

void TableView::setDelegate(TableViewDelegate* d) {
    tableDelegate_ = d;
    ScrollView::setDelegate(d);
}

void TableView::setDirection(ScrollViewDirection d) {
    if (d == direction()) return;
    ScrollView::setDirection(d);
    if (loaded_) reloadData();
}

void TableView::setVerticalFillOrder(TableViewFillOrder order) {
    if (order == fillOrder_) return;
    fillOrder_ = order;
    if (loaded_) reloadData();
}

void TableView::onEnter() {
    ScrollView::onEnter();
    // Only the first entry loads; a table that returns to the scene keeps its cells and offset.
    if (!loaded_) reloadData();
}

void TableView::updateContentSize() {
    unsigned count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    positions_.assign(1, 0.0f);
    positions_.reserve(count + 1);
    for (unsigned i = 0; i < count; ++i) {
        Size s = dataSource_->tableCellSizeForIndex(this, i);
        // Cell extents of 50, 30 and 20 give the edges 0, 50, 80, 100, so cell i lies between
        // entries i and i + 1. Negative sizes count as 0, which keeps the list sorted for the
        // binary searches.
        float extent = std::max(0.0f, horizontal() ? s.width : s.height);
        positions_.push_back(positions_.back() + extent);
    }
    Size view = viewSize();
    float total = positions_.back();
    setContainerSize(horizontal() ? Size(total, view.height) : Size(view.width, total));
}

Point TableView::offsetFromIndex(unsigned idx) const {
    if (idx >= numberOfCells()) return Point();
    if (horizontal()) return Point(axisStart(idx), 0);
    if (fillOrder_ == TableViewFillOrder::BottomUp) return Point(0, axisStart(idx));
    // The y axis points up, so a top-down column is measured from its total height. With edges 0,
    // 50, 80, 100, cell 0 sits at 100 - 50 = 50 and cell 2 at 0.
    return Point(0, positions_.back() - positions_[idx + 1]);
}

unsigned TableView::indexFromOffset(Point p) const {
    float total = positions_.empty() ? 0 : positions_.back();
    float a = horizontal() ? p.x : fillOrder_ == TableViewFillOrder::BottomUp ? p.y : total - p.y;
    if (numberOfCells() == 0 || a < 0 || a >= total) return TableViewCell::kInvalidIndex;
    // Finds the first edge beyond the point and steps back one. With edges 0, 50, 80, 100 a
    // distance of 50 finds 80, entry 2, and so cell 1: a cell owns its starting edge, and cells of
    // zero extent are never hit.
    auto it = std::upper_bound(positions_.begin(), positions_.end(), a);
    auto idx = static_cast<unsigned>(it - positions_.begin()) - 1;
    return idx < numberOfCells() ? idx : TableViewCell::kInvalidIndex;
}

TableViewCell* TableView::cellAtIndex(unsigned idx) const {
    for (TableViewCell* cell : used_)
        if (cell->idx() == idx) return cell;
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (freed_.empty()) return nullptr;
    TableViewCell* cell = freed_.front();
    freed_.erase(freed_.begin());
    cell->autorelease();  // hands our reference over; the table retains it again when shown
    return cell;
}

void TableView::recycle(TableViewCell* cell) {
    // The delegate is told first, while the cell still has its index and its place in the
    // container.
    if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell);
    std::erase(used_, cell);
    // Must come before the removal, since the container's reference may be the last one.
    cell->retain();
    freed_.push_back(cell);
    cell->reset();
    cell->removeFromParentAndCleanup(true);
}

void TableView::reloadData() {
    RefPtr<TableView> keep(this);
    // Walks a copy, because recycle() erases from used_.
    for (TableViewCell* cell : std::vector<TableViewCell*>(used_)) recycle(cell);
    bool first = !loaded_;
    loaded_ = true;
    updateContentSize();
    Point inside = clampedOffset(contentOffset());
    // A top-down column opens on its first cell, at the top of the content.
    if (first && !horizontal() && fillOrder_ == TableViewFillOrder::TopDown) inside = minContainerOffset();
    if (!(inside == contentOffset())) setContentOffset(inside, false);
    // Needed when the offset did not change and so no didScroll() came. After one that did, this
    // finds the cells already in place.
    layoutCells();
}

void TableView::didScroll() {
    if (loaded_) layoutCells();
}

void TableView::layoutCells() {
    // A data source that scrolls the table while being asked for a cell arrives here again through
    // didScroll(); the flag turns that nested call away while used_ is being changed.
    if (laying_ || !loaded_) return;
    laying_ = true;
    unsigned count = numberOfCells();
    // The part of the content in view, along the scroll axis.
    Point offset = contentOffset();
    // Zoom is a divisor below, so a scale of 0 is replaced by 1.
    float zoom = zoomScale() > 0 ? zoomScale() : 1;
    Size view = viewSize();
    float total = positions_.back();
    float lo, hi;
    if (horizontal()) {
        lo = -offset.x / zoom;
        hi = lo + view.width / zoom;
    } else {
        // Offset -800 with a view 200 high, 1000 points of content and zoom 1 gives bottom 800 and
        // top 1000. For a top-down table that becomes lo = 0 and hi = 200, the range of the first
        // cells.
        float bottom = -offset.y / zoom, top = bottom + view.height / zoom;
        bool bottomUp = fillOrder_ == TableViewFillOrder::BottomUp;
        lo = bottomUp ? bottom : total - top;
        hi = bottomUp ? top : total - bottom;
    }
    unsigned first = 1, last = 0;  // empty
    if (count > 0 && hi > 0 && lo < total) {
        first = static_cast<unsigned>(std::upper_bound(positions_.begin(), positions_.end(), std::max(lo, 0.0f)) -
                                      positions_.begin()) - 1;
        // The search for the last cell uses lower_bound, so a cell that merely touches the end of
        // the view is not loaded. With edges 0, 50, 80, 100 and a view from 50 to 80, both first
        // and last are 1.
        last = static_cast<unsigned>(std::lower_bound(positions_.begin(), positions_.end(), std::min(hi, total)) -
                                     positions_.begin()) - 1;
        first = std::min(first, count - 1);
        last = std::min(last, count - 1);
    }
    for (TableViewCell* cell : std::vector<TableViewCell*>(used_))
        if (first > last || cell->idx() < first || cell->idx() > last) recycle(cell);

    for (unsigned idx = first; first <= last && idx <= last; ++idx) {
        if (cellAtIndex(idx)) continue;
        TableViewCell* cell = dataSource_ ? dataSource_->tableCellAtIndex(this, idx) : nullptr;
        if (!cell) {
            log("TableView: no cell for index %u", idx);
            continue;
        }
        RefPtr<TableViewCell> hold(cell);
        // The data source may hand back a cell already shown for another index; without this it
        // would be listed twice.
        std::erase(used_, cell);
        if (std::erase(freed_, cell) > 0) cell->release();  // taken back without dequeueCell
        cell->setIdx(idx);
        cell->setContentSize(dataSource_->tableCellSizeForIndex(this, idx));
        cell->setPosition(offsetFromIndex(idx));
        if (cell->parent() != container()) {
            if (cell->parent()) cell->removeFromParentAndCleanup(false);
            container()->addChild(cell);
        }
        used_.push_back(cell);
    }
    laying_ = false;
}

bool TableView::touchBegan(Touch* touch) {
    if (!ScrollView::touchBegan(touch)) return false;
    unsigned idx = indexFromOffset(container()->convertToNodeSpace(touch->location()));
    TableViewCell* cell = idx == TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(idx);
    if (cell) {
        touched_ = cell;
        touchedIndex_ = idx;
        if (tableDelegate_) tableDelegate_->tableCellHighlight(this, cell);
    }
    // The touch is claimed even where there is no cell, so a drag can start on empty space.
    return true;
}

void TableView::touchMoved(Touch* touch) {
    ScrollView::touchMoved(touch);
    if (touched_ && isTouchMoved()) {
        // Once the touch is a drag its cell is forgotten, so touchFinished() returns at once and
        // no tap is reported. The local reference keeps the cell alive through the callback.
        RefPtr<TableViewCell> cell = std::move(touched_);
        touched_.reset();
        touchedIndex_ = TableViewCell::kInvalidIndex;
        if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell.get());
    }
}

void TableView::touchFinished(Touch* touch, bool cancelled) {
    if (!touched_) return;
    RefPtr<TableViewCell> began = std::move(touched_);
    touched_.reset();
    unsigned idx = std::exchange(touchedIndex_, TableViewCell::kInvalidIndex);
    if (tableDelegate_) tableDelegate_->tableCellUnhighlight(this, began.get());
    if (cancelled || !touch || isTouchMoved() || !tableDelegate_) return;
    // The end itself can lie beyond the slop without a move having been seen first, so the
    // distance is checked again.
    if (touch->location().distance(touch->startLocation()) >= kTapSlop) return;
    if (!containsWorldPoint(touch->location())) return;
    // The content may have been scrolled by code under a still finger, which then rests on another
    // cell.
    if (indexFromOffset(container()->convertToNodeSpace(touch->location())) != idx) return;
    // The cell now shown for that index (a reload during the touch may have replaced it).
    RefPtr<TableViewCell> cell(cellAtIndex(idx));
    if (!cell) return;
    RefPtr<TableView> keep(this);
    tableDelegate_->tableCellTouched(this, cell.get());
}

}  // namespace eng
