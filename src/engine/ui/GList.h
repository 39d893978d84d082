#pragma once
// A list of items made from one item address and filled by an item renderer. Setting the item
// count takes items from a pool or returns them to it, calls the renderer for every index and
// lays the items out. Item i is child i, so items are addressable by index ("list/2").
// A virtual list makes items only for the rows in view and a margin, all of one size (the
// default item's), and renders them again by index as it scrolls; an item out of view has no
// object until it is scrolled into view (ScrollToView).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/GComponent.h"

namespace engine::ui {

enum class ListLayout { SingleColumn, SingleRow, FlowHorizontal, FlowVertical };
enum class ListSelection { None, Single };
// Where items sit when they fill less than the list: each line along its own direction, the
// block of lines across it. Start is left or top.
enum class ListAlign { Start, Center, End };

class GList : public GComponent {
public:
    using ItemRenderer = std::function<void(int index, GObject& item)>;

    GList();
    ObjectKind Kind() const override { return ObjectKind::List; }

    const std::string& DefaultItem() const { return defaultItem_; }
    void SetDefaultItem(std::string url) { defaultItem_ = std::move(url), itemSize_ = {}; }
    void SetItemRenderer(ItemRenderer r) { renderer_ = std::move(r); }

    int NumItems() const { return virtual_ ? numItems_ : NumChildren(); }
    void SetNumItems(int n);
    // Null for an index without an object (out of range, or out of view in a virtual list).
    GObject* GetItem(int index) const;
    int ItemIndex(const GObject& item) const;

    void SetVirtual(bool on);
    bool IsVirtual() const { return virtual_; }
    // The index of the first item that has an object (0 unless virtual).
    int FirstMadeIndex() const { return virtual_ ? first_ : 0; }
    // Calls the renderer again for every item.
    void RefreshItems();

    GObject* AddItemFromPool(const std::string& url = {});
    void RemoveChildToPool(GObject& item);
    void RemoveChildrenToPool();
    size_t PoolSize() const;

    // The item is in ctx.data.
    Signal onClickItem;

    void SetLayout(ListLayout l);
    ListLayout GetLayout() const { return layout_; }
    void SetLineGap(float g) { lineGap_ = g, dirty_ = true; }
    void SetColumnGap(float g) { columnGap_ = g, dirty_ = true; }
    // Items per row (flow horizontal) or per column (flow vertical); 0 fills the width/height.
    void SetLineItems(int n) { lineItems_ = n, dirty_ = true; }
    // Horizontal and vertical alignment of the items (not for virtual lists).
    void SetAlign(ListAlign h, ListAlign v) { align_ = h, valign_ = v, dirty_ = true; }
    ListAlign Align() const { return align_; }
    ListAlign VAlign() const { return valign_; }
    void SetSelectionMode(ListSelection s) { selection_ = s; }
    int SelectedIndex() const;
    void SetSelectedIndex(int index);

    // Arranges the items now (also done before drawing when something changed).
    void Arrange();
    // Sizes the list to show `count` items (all when negative) without scrolling.
    void ResizeToFit(int count = -1);
    void ScrollToView(int index);

    void HandleClick(EventContext& ctx, GObject* from) override;
    void Update(float dt) override;
    void Setup(const Json& e, const BuildContext& ctx) override;

protected:
    void Draw(DrawList& dl, const Affine& world, float alpha) override;
    void OnSizeChanged(Vec2 old) override;

private:
    Vec2 ItemsExtent(int count) const;
    // Moves the laid-out items by the alignment; `lines` are [first, end) child indices.
    void AlignLines(const std::vector<std::pair<int, int>>& lines);
    // Virtual lists.
    struct Grid {
        Vec2 item{};      // one item's size
        int perLine = 1;  // items across a line
        bool rows = true; // lines run down (column, flow horizontal) rather than across
        float step = 0;   // from one line to the next
    };
    Grid VirtualGrid();
    Vec2 VirtualPos(const Grid& g, int index) const;
    Vec2 VirtualExtent(const Grid& g, int count) const;
    void UpdateRange(bool force);
    void ApplySelection();
    bool virtual_ = false;
    int numItems_ = 0, first_ = 0, selected_ = -1;
    Vec2 itemSize_{};
    std::string defaultItem_;
    ItemRenderer renderer_;
    std::map<std::string, std::vector<std::unique_ptr<GObject>>> pool_;
    std::map<const GObject*, std::string> otherUrls_;  // items not made from the default item
    ListLayout layout_ = ListLayout::SingleColumn;
    ListSelection selection_ = ListSelection::None;
    float lineGap_ = 0, columnGap_ = 0;
    int lineItems_ = 0;
    ListAlign align_ = ListAlign::Start, valign_ = ListAlign::Start;
    bool dirty_ = true;
};

}  // namespace engine::ui
