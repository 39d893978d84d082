/*
 * Lays out items in a column, a row or a wrapping flow, and recycles them through a pool keyed by
 * item address. A plain list has one child per item, placed by Arrange. A virtual list has
 * children only for the lines near the view: child k stands for item first_ + k, and UpdateRange
 * moves that window as the list scrolls. Layout is lazy: changes set dirty_, and Update, Draw,
 * ResizeToFit and ScrollToView call Arrange before they rely on positions.
 */
#include "engine/ui/GList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/BuildContext.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/GButton.h"
#include "engine/ui/PackageItem.h"
#include "engine/ui/ScrollPane.h"
#include "engine/ui/UIJson.h"
#include "engine/ui/UIPackage.h"

namespace engine::ui {
namespace {
constexpr int kMarginLines = 2;  // lines made beyond each edge of the view
}

GList::GList() {
    SetOverflow(Overflow::Scroll, ScrollDirection::Vertical);
}

void GList::SetLayout(ListLayout l) {
    layout_ = l;
    dirty_ = true;
}

// An empty address means the default item. Returns null when the pool has none and the package
// cannot create one, so callers that loop until a count is reached must stop on null.
GObject* GList::AddItemFromPool(const std::string& url) {
    const std::string& u = url.empty() ? defaultItem_ : url;
    std::unique_ptr<GObject> item;
    auto& bucket = pool_[u];
    if (!bucket.empty()) {
        item = std::move(bucket.back());
        bucket.pop_back();
    } else {
        item = UIPackage::CreateObjectFromURL(u);
        if (!item) return nullptr;
    }
    // Only addresses other than the default are remembered; RemoveChildToPool takes an item
    // without an entry for a default one.
    if (u != defaultItem_) otherUrls_[item.get()] = u;
    GObject& ref = AddChild(std::move(item));
    dirty_ = true;
    return &ref;
}

void GList::RemoveChildToPool(GObject& item) {
    auto owned = RemoveChild(item);
    if (!owned) return;
    std::string url = defaultItem_;
    if (auto it = otherUrls_.find(owned.get()); it != otherUrls_.end()) {
        url = it->second;
        otherUrls_.erase(it);
    }
    // Deselected on the way in, so that a reused button does not come back selected for another
    // item.
    if (auto* b = dynamic_cast<GButton*>(owned.get())) b->SetSelected(false);
    pool_[url].push_back(std::move(owned));
    dirty_ = true;
}

// Goes from the end, so the first item is pooled last and handed out first: refilling a list of
// one item kind gives the same objects in the same order.
void GList::RemoveChildrenToPool() {
    while (NumChildren() > 0) RemoveChildToPool(*GetChildAt(NumChildren() - 1));
}

size_t GList::PoolSize() const {
    size_t n = 0;
    for (auto& [k, v] : pool_) n += v.size();
    return n;
}

// In a virtual list an item outside the window has no child and gives null. With first_ 10 and 8
// children, item 12 is child 2 and item 18 is null.
GObject* GList::GetItem(int index) const {
    if (!virtual_) return GetChildAt(index);
    return index >= first_ && index < first_ + NumChildren() ? GetChildAt(index - first_) : nullptr;
}

int GList::ItemIndex(const GObject& item) const {
    int c = GetChildIndex(item);
    return c < 0 || !virtual_ ? c : first_ + c;
}

void GList::SetVirtual(bool on) {
    if (on == virtual_) return;
    // The count is read before the mode flips and the children leave, so the same number of items
    // is made again under the new mode.
    const int n = NumItems();
    virtual_ = on;
    numItems_ = n;
    first_ = 0;
    RemoveChildrenToPool();
    SetNumItems(n);
}

// Works out how items fall into lines: perLine items in each, lines step apart along the scrolling
// axis, rows true when lines follow one another downwards. The item size is measured once and kept
// while either side is above zero.
GList::Grid GList::VirtualGrid() {
    if (itemSize_.x <= 0 && itemSize_.y <= 0) {
        // Every item is the default item's size: measure one (it goes to the pool).
        GObject* sample = NumChildren() > 0 ? GetChildAt(0) : nullptr;
        bool borrowed = false;
        if (!sample && !defaultItem_.empty()) {
            sample = AddItemFromPool();
            borrowed = sample != nullptr;
        }
        if (sample) itemSize_ = {sample->Width() * sample->Scale().x, sample->Height() * sample->Scale().y};
        // A borrowed sample has to go back before UpdateRange counts the children.
        if (borrowed) RemoveChildToPool(*sample);
    }
    Grid g;
    g.item = itemSize_;
    switch (layout_) {
        case ListLayout::SingleColumn: g.step = g.item.y + lineGap_; break;
        case ListLayout::SingleRow: g.rows = false, g.step = g.item.x + columnGap_; break;
        case ListLayout::FlowHorizontal:
            // The last item of a line needs no gap after it, so one gap is added to the room; the
            // half pixel absorbs rounding. Width 320, items of 100 and gap 10 give 330.5 / 110, so
            // 3 per line.
            g.perLine = lineItems_ > 0 ? lineItems_
                                       : static_cast<int>((Width() + 0.5f + columnGap_) / std::max(1.0f, g.item.x + columnGap_));
            g.step = g.item.y + lineGap_;
            break;
        case ListLayout::FlowVertical:
            g.rows = false;
            g.perLine = lineItems_ > 0 ? lineItems_
                                       : static_cast<int>((Height() + 0.5f + lineGap_) / std::max(1.0f, g.item.y + lineGap_));
            g.step = g.item.x + columnGap_;
            break;
    }
    // Both are divisors later on, so neither may reach zero, even when no item could be measured.
    g.perLine = std::max(1, g.perLine);
    g.step = std::max(1.0f, g.step);
    return g;
}

Vec2 GList::VirtualPos(const Grid& g, int index) const {
    const int line = index / g.perLine, k = index % g.perLine;
    const float along = line * g.step;
    if (g.rows) return {layout_ == ListLayout::SingleColumn ? 0.0f : k * (g.item.x + columnGap_), along};
    return {along, layout_ == ListLayout::SingleRow ? 0.0f : k * (g.item.y + lineGap_)};
}

Vec2 GList::VirtualExtent(const Grid& g, int count) const {
    if (count <= 0) return {};
    // Rounds up, so a part-filled last line counts: 7 items at 3 per line make 3 lines. The gap
    // after the last line and the last column is taken off again.
    const int lines = (count + g.perLine - 1) / g.perLine, across = std::min(count, g.perLine);
    const float along = lines * g.step - (g.rows ? lineGap_ : columnGap_);
    if (g.rows) return {across * (g.item.x + columnGap_) - columnGap_, along};
    return {along, across * (g.item.y + lineGap_) - lineGap_};
}

// Fits the children of a virtual list to the scroll position. Unless forced, it returns early
// while the window stays the same, so calling it every frame does not run renderer_ every frame.
void GList::UpdateRange(bool force) {
    if (!virtual_) return;
    Grid g = VirtualGrid();
    ScrollPane* sp = GetScrollPane();
    if (sp) sp->SetContentSize(VirtualExtent(g, numItems_));
    const float pos = sp ? (g.rows ? sp->Pos().y : sp->Pos().x) : 0.0f;
    const float view = g.rows ? Height() : Width();
    const int lines = (numItems_ + g.perLine - 1) / g.perLine;
    const int firstLine = std::max(0, static_cast<int>(std::floor(pos / g.step)) - kMarginLines);
    const int endLine = std::min(lines, static_cast<int>(std::floor((pos + view) / g.step)) + 1 + kMarginLines);
    // Clamped so that a position beyond the content gives an empty window, not a negative one.
    const int first = std::min(numItems_, firstLine * g.perLine);
    const int end = std::clamp(endLine * g.perLine, first, numItems_);
    if (!force && first == first_ && end - first == NumChildren()) return;
    first_ = first;
    while (NumChildren() > end - first) RemoveChildToPool(*GetChildAt(NumChildren() - 1));
    while (NumChildren() < end - first)
        if (!AddItemFromPool()) break;
    // Children do not travel with their items: when first_ goes from 2 to 3, child 0 now shows
    // item 3. So every child is placed and rendered anew, and renderer_ must set whatever differs
    // between items, since a child still carries what it showed before.
    for (int k = 0; k < NumChildren(); ++k) {
        GObject& it = *GetChildAt(k);
        Vec2 p = VirtualPos(g, first_ + k);
        it.SetPosition(p.x, p.y);
        if (renderer_) renderer_(first_ + k, it);
    }
    // Comes after renderer_, so the list's selection wins over a selected state set there.
    ApplySelection();
    // Cleared last, because adding and pooling items above set it; left true, it would force a
    // full refresh on the next frame.
    dirty_ = false;
}

void GList::ApplySelection() {
    // With selection off and no index set, the buttons keep their own state. In single mode it
    // runs even for -1, to clear recycled buttons.
    if (!virtual_ || (selected_ < 0 && selection_ != ListSelection::Single)) return;
    for (int k = 0; k < NumChildren(); ++k)
        if (auto* b = dynamic_cast<GButton*>(GetChildAt(k))) {
            // A common button ignores SetSelected(true), so it becomes a radio button first.
            if (b->Mode() == ButtonMode::Common) b->SetMode(ButtonMode::Radio);
            b->SetSelected(first_ + k == selected_);
        }
}

void GList::SetNumItems(int n) {
    n = std::max(0, n);
    if (virtual_) {
        if (defaultItem_.empty() && n > 0) {
            log::Warn("UI: list " + Name() + " has no item address; cannot make items");
            n = 0;
        }
        numItems_ = n;
        // A selection past the new end is dropped, not moved to the last item.
        if (selected_ >= n) selected_ = -1;
        UpdateRange(true);
        return;
    }
    // Without an address a plain list can still shrink or keep the children it was given; only
    // growing is refused.
    if (defaultItem_.empty() && n > NumChildren()) {
        log::Warn("UI: list " + Name() + " has no item address; cannot make items");
        n = NumChildren();
    }
    while (NumChildren() > n) RemoveChildToPool(*GetChildAt(NumChildren() - 1));
    while (NumChildren() < n)
        if (!AddItemFromPool()) break;
    RefreshItems();
}

void GList::RefreshItems() {
    if (virtual_) {
        UpdateRange(true);
        return;
    }
    // The renderer runs before Arrange, because it may resize or hide items and so change the
    // layout.
    if (renderer_)
        for (int i = 0; i < NumChildren(); ++i)
            if (GObject* it = GetChildAt(i)) renderer_(i, *it);
    dirty_ = true;
    Arrange();
}

// A virtual list stores the index, since the selected item may have no child at the moment. A
// plain list stores none and reports the first selected button.
int GList::SelectedIndex() const {
    if (virtual_) return selected_;
    for (int i = 0; i < NumChildren(); ++i)
        if (auto* b = dynamic_cast<GButton*>(GetChildAt(i)); b && b->Selected()) return i;
    return -1;
}

void GList::SetSelectedIndex(int index) {
    if (virtual_) {
        // An index out of range clears the selection. The loop below does not go through
        // ApplySelection, which would skip the clearing when selection is off.
        selected_ = index >= 0 && index < numItems_ ? index : -1;
        for (int k = 0; k < NumChildren(); ++k)
            if (auto* b = dynamic_cast<GButton*>(GetChildAt(k))) {
                if (b->Mode() == ButtonMode::Common) b->SetMode(ButtonMode::Radio);
                b->SetSelected(first_ + k == selected_);
            }
        return;
    }
    for (int i = 0; i < NumChildren(); ++i)
        if (auto* b = dynamic_cast<GButton*>(GetChildAt(i))) {
            if (b->Mode() == ButtonMode::Common) b->SetMode(ButtonMode::Radio);
            b->SetSelected(i == index);
        }
}

// Places the displayed children one after another, measured with their scale; hidden ones take no
// room. Alignment is a second pass over the lines noted here.
void GList::Arrange() {
    if (virtual_) {
        UpdateRange(true);
        return;
    }
    dirty_ = false;
    float x = 0, y = 0, lineSize = 0;
    int inLine = 0;
    const float w = Width(), h = Height();
    std::vector<std::pair<int, int>> lines;  // only kept when something is aligned
    const bool aligned = align_ != ListAlign::Start || valign_ != ListAlign::Start;
    // Notes the line that ends before child `at` as a half-open range, starting where the previous
    // one ended.
    auto breakLine = [&](int at) {
        if (aligned) lines.push_back({lines.empty() ? 0 : lines.back().second, at});
    };
    for (int i = 0; i < NumChildren(); ++i) {
        GObject& c = *GetChildAt(i);
        if (!c.Displayed()) continue;
        float cw = c.Width() * c.Scale().x, ch = c.Height() * c.Scale().y;
        switch (layout_) {
            case ListLayout::SingleColumn:
                // With alignment the item starts from 0 again, so that repeated passes do not add
                // up: in a room of 200, a centred item of 100 moves to 50, and starting from there
                // it would go on to 75. Without alignment its own x is kept.
                c.SetPosition(align_ == ListAlign::Start ? c.X() : 0.0f, y);
                y += ch + lineGap_;
                breakLine(i + 1);
                break;
            case ListLayout::SingleRow:
                c.SetPosition(x, valign_ == ListAlign::Start ? c.Y() : 0.0f);
                x += cw + columnGap_;
                break;
            case ListLayout::FlowHorizontal:
                // A fixed lineItems_ decides alone; otherwise the width does, with half a pixel of
                // tolerance. The first item of a line is never wrapped, so one wider than the list
                // still gets a place.
                if (inLine > 0 && ((lineItems_ > 0 && inLine >= lineItems_) || (lineItems_ <= 0 && x + cw > w + 0.5f))) {
                    breakLine(i);
                    x = 0;
                    // The next line starts below the tallest item of this one.
                    y += lineSize + lineGap_;
                    lineSize = 0;
                    inLine = 0;
                }
                c.SetPosition(x, y);
                x += cw + columnGap_;
                lineSize = std::max(lineSize, ch);
                ++inLine;
                break;
            case ListLayout::FlowVertical:
                // The same wrapping with the axes swapped: columns fill downwards, and the widest
                // item sets the distance to the next.
                if (inLine > 0 && ((lineItems_ > 0 && inLine >= lineItems_) || (lineItems_ <= 0 && y + ch > h + 0.5f))) {
                    breakLine(i);
                    y = 0;
                    x += lineSize + columnGap_;
                    lineSize = 0;
                    inLine = 0;
                }
                c.SetPosition(x, y);
                y += ch + lineGap_;
                lineSize = std::max(lineSize, cw);
                ++inLine;
                break;
        }
    }
    if (aligned) {
        // Flows close a line only when the next one begins, and a row closes none, so the last
        // line is closed here.
        if (lines.empty() || lines.back().second < NumChildren()) breakLine(NumChildren());
        AlignLines(lines);
    }
    // Measured after the alignment, which moves the far edges.
    if (ScrollPane* sp = GetScrollPane()) sp->SetContentSize(ItemsExtent(-1));
}

// Shifts each line within the room along it, then all lines together within the room across them.
// Only free room is shared out: none at the start, half for the centre, all for the end.
void GList::AlignLines(const std::vector<std::pair<int, int>>& lines) {
    auto share = [](ListAlign a) { return a == ListAlign::Center ? 0.5f : a == ListAlign::End ? 1.0f : 0.0f; };
    // Lines run across for columns, rows and horizontal flow, down for vertical flow.
    const bool across = layout_ != ListLayout::FlowVertical;
    const float lineRoom = across ? Width() : Height(), blockRoom = across ? Height() : Width();
    const float lineShare = share(across ? align_ : valign_), blockShare = share(across ? valign_ : align_);
    // Position and scaled size on one axis: `along` asks for the axis the line runs on, which is x
    // unless the flow is vertical.
    auto axis = [&](const GObject& c, bool along) {
        const bool x = along == across;
        return std::pair{x ? c.X() : c.Y(), x ? c.Width() * c.Scale().x : c.Height() * c.Scale().y};
    };
    auto move = [&](GObject& c, bool along, float by) {
        if (along == across) c.SetPosition(c.X() + by, c.Y());
        else c.SetPosition(c.X(), c.Y() + by);
    };
    float blockEnd = 0;
    for (auto [first, end] : lines) {
        float lineEnd = 0;
        for (int i = first; i < end; ++i) {
            GObject& c = *GetChildAt(i);
            if (!c.Displayed()) continue;
            auto [at, size] = axis(c, true);
            lineEnd = std::max(lineEnd, at + size);
            auto [bat, bsize] = axis(c, false);
            blockEnd = std::max(blockEnd, bat + bsize);
        }
        // Whole pixels, so icons stay sharp.
        const float by = std::round(std::max(0.0f, lineRoom - lineEnd) * lineShare);
        if (by != 0)
            for (int i = first; i < end; ++i) move(*GetChildAt(i), true, by);
    }
    const float by = std::round(std::max(0.0f, blockRoom - blockEnd) * blockShare);
    if (by != 0)
        for (int i = 0; i < NumChildren(); ++i) move(*GetChildAt(i), false, by);
}

// Far edge of the first `count` displayed or hidden children, hidden ones adding nothing; a
// negative count takes them all.
Vec2 GList::ItemsExtent(int count) const {
    float x1 = 0, y1 = 0;
    int n = count < 0 ? NumChildren() : std::min(count, NumChildren());
    for (int i = 0; i < n; ++i) {
        const GObject& c = *GetChildAt(i);
        if (!c.Displayed()) continue;
        x1 = std::max(x1, c.X() + c.Width() * c.Scale().x);
        y1 = std::max(y1, c.Y() + c.Height() * c.Scale().y);
    }
    return {x1, y1};
}

void GList::ResizeToFit(int count) {
    if (dirty_) Arrange();
    Vec2 e = virtual_ ? VirtualExtent(VirtualGrid(), count < 0 ? numItems_ : std::min(count, numItems_)) : ItemsExtent(count);
    // Only the side the lines pile up along is changed. The other one decides where a flow wraps,
    // so it has to stay.
    if (layout_ == ListLayout::SingleRow || layout_ == ListLayout::FlowVertical) SetSize(e.x, Height());
    else SetSize(Width(), e.y);
}

void GList::ScrollToView(int index) {
    if (dirty_) Arrange();
    if (virtual_) {
        ScrollPane* sp = GetScrollPane();
        if (index < 0 || index >= numItems_ || !sp) return;
        Grid g = VirtualGrid();
        Vec2 p = VirtualPos(g, index), q = sp->Pos(), v = sp->ViewSize();
        // Scrolls no further than needed: an item before the view goes to its near edge, one
        // beyond it to its far edge. In a view of 300 at 0, an item at 360 of height 50 gives 410
        // - 300 = 110.
        if (sp->ScrollsY()) {
            if (p.y < q.y) q.y = p.y;
            else if (p.y + g.item.y > q.y + v.y) q.y = p.y + g.item.y - v.y;
        }
        if (sp->ScrollsX()) {
            if (p.x < q.x) q.x = p.x;
            else if (p.x + g.item.x > q.x + v.x) q.x = p.x + g.item.x - v.x;
        }
        sp->SetPos(q);
        // Moves the window at once, so the item can be fetched right after this call without
        // waiting for a frame.
        UpdateRange(false);
        return;
    }
    GObject* it = GetChildAt(index);
    if (it && GetScrollPane()) GetScrollPane()->ScrollToView(*it);
}

void GList::HandleClick(EventContext& ctx, GObject* from) {
    // Only a click that arrives through a direct child is an item click.
    if (!from || from->Parent() != this) return;
    // Selected before the handlers run, so they already read the new index.
    if (selection_ == ListSelection::Single) SetSelectedIndex(ItemIndex(*from));
    EventContext c = ctx;
    c.sender = this;
    c.data = from;
    onClickItem.Call(c);
    // The handlers worked on a copy, so a stop has to be carried back to end the bubbling.
    if (c.Stopped()) ctx.StopPropagation();
}

// For a virtual list the unforced call follows the scrolling; for a plain one it returns at once.
// Draw does the same again, as the position may have changed in between.
void GList::Update(float dt) {
    if (dirty_) Arrange();
    else UpdateRange(false);
    GComponent::Update(dt);
}

void GList::OnSizeChanged(Vec2 old) {
    GComponent::OnSizeChanged(old);
    // A new size changes where flows wrap, how much is free for alignment and how many lines the
    // view holds.
    dirty_ = true;
}

void GList::Draw(DrawList& dl, const Affine& world, float alpha) {
    if (dirty_) Arrange();
    else UpdateRange(false);
    if (GetOverflow() == Overflow::Visible) {
        GComponent::Draw(dl, world, alpha);
        return;
    }
    Vec2 a = world.Apply({0, 0}), b = world.Apply({Width(), Height()});
    // The two corners may come out swapped under a negative scale, hence the minimum and the
    // absolute size.
    dl.PushClip({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    Affine cs = ChildSpace(world);
    // Items outside the view are not drawn at all.
    Vec2 s = GetScrollPane() ? GetScrollPane()->Pos() : Vec2{};
    // The view in content coordinates, the same ones the children's positions use.
    const float vx0 = s.x, vy0 = s.y, vx1 = s.x + Width(), vy1 = s.y + Height();
    for (int i = 0; i < NumChildren(); ++i) {
        GObject& c = *GetChildAt(i);
        if (c.X() > vx1 || c.Y() > vy1 || c.X() + c.Width() * c.Scale().x < vx0 ||
            c.Y() + c.Height() * c.Scale().y < vy0)
            continue;
        c.DrawTree(dl, cs, alpha);
    }
    dl.PopClip();
}

void GList::Setup(const Json& e, const BuildContext& ctx) {
    GObject::Setup(e, ctx);
    std::string item = js::Str(e, "item");
    // A bare name is looked up in the package being built and turned into its address; a name not
    // found there stays as written.
    if (!item.empty() && item.rfind("ui://", 0) != 0 && ctx.package)
        if (const PackageItem* it = ctx.package->GetItem(item)) item = it->URL();
    defaultItem_ = item;
    std::string l = js::Str(e, "layout", "column");
    layout_ = l == "row" ? ListLayout::SingleRow
            : l == "flowHorizontal" ? ListLayout::FlowHorizontal
            : l == "flowVertical" ? ListLayout::FlowVertical : ListLayout::SingleColumn;
    lineGap_ = js::Num(e, "lineGap", 0);
    columnGap_ = js::Num(e, "columnGap", 0);
    lineItems_ = js::Int(e, "lineItems", 0);
    const std::string a = js::Str(e, "align", "left"), va = js::Str(e, "valign", "top");
    align_ = a == "center" ? ListAlign::Center : a == "right" ? ListAlign::End : ListAlign::Start;
    valign_ = va == "middle" ? ListAlign::Center : va == "bottom" ? ListAlign::End : ListAlign::Start;
    selection_ = js::Str(e, "selection", "none") == "single" ? ListSelection::Single : ListSelection::None;
    bool horizontal = layout_ == ListLayout::SingleRow || layout_ == ListLayout::FlowVertical;
    std::string ov = js::Str(e, "overflow", "scroll");
    // Unless told otherwise, a list scrolls in the direction its lines pile up.
    std::string dir = js::Str(e, "scroll", horizontal ? "horizontal" : "vertical");
    SetOverflow(ov == "visible" ? Overflow::Visible : ov == "hidden" ? Overflow::Hidden : Overflow::Scroll,
                dir == "horizontal" ? ScrollDirection::Horizontal : dir == "both" ? ScrollDirection::Both
                                                                   : ScrollDirection::Vertical);
    SetOpaque(js::Bool(e, "opaque", true));
    // Set directly, as there are no items to convert yet. SetNumItems below depends on it and on
    // the address, layout and gaps, so it comes after them.
    virtual_ = js::Bool(e, "virtual", false);
    int n = js::Int(e, "numItems", 0);
    if (n > 0) SetNumItems(n);
    dirty_ = true;
}

}  // namespace engine::ui
