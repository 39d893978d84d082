#include <set>

#include "UiTestSupport.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GList.h"
#include "engine/ui/ScrollPane.h"

namespace uitest {
namespace {

class Lists : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_NE(TestPackage(), nullptr);
        panel = &Show("t", "Panel");
        list = panel->GetChild<GList>("list");
        ASSERT_NE(list, nullptr);
        list->SetItemRenderer([this](int i, GObject& item) {
            rendered.push_back(i);
            item.SetText("item " + std::to_string(i));
        });
    }
    GComponent* panel = nullptr;
    GList* list = nullptr;
    std::vector<int> rendered;
};

TEST_F(Lists, ItemCountRendersEveryIndexAndPoolsItems) {
    list->SetNumItems(5);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_EQ(list->NumItems(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(list->GetItem(i)->Y(), i * 60.0f);  // 50 high, gap 10
    std::set<GObject*> made;
    for (int i = 0; i < 5; ++i) made.insert(list->GetItem(i));

    list->SetNumItems(2);
    EXPECT_EQ(list->PoolSize(), 3u);
    rendered.clear();
    list->SetNumItems(6);
    EXPECT_EQ(rendered, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list->PoolSize(), 0u);
    int reused = 0;
    for (int i = 0; i < 6; ++i) reused += static_cast<int>(made.count(list->GetItem(i)));
    EXPECT_EQ(reused, 5);  // only one new item was made
    EXPECT_EQ(list->GetItem(5)->Text(), "item 5");
    list->SetNumItems(0);
    EXPECT_EQ(list->NumItems(), 0);
    list->SetNumItems(-3);
    EXPECT_EQ(list->NumItems(), 0);
}

TEST_F(Lists, ClickingAnItemReportsItAndScrollingDoesNot) {
    list->SetNumItems(10);  // 590 px of items in a 300 px view
    GObject* clicked = nullptr;
    list->onClickItem.Add([&](EventContext& e) { clicked = e.data; });
    ASSERT_TRUE(root.Click(*list->GetItem(1)));
    EXPECT_EQ(clicked, list->GetItem(1));
    EXPECT_EQ(list->ItemIndex(*clicked), 1);

    ScrollPane* sp = list->GetScrollPane();
    ASSERT_NE(sp, nullptr);
    EXPECT_FLOAT_EQ(sp->MaxPos().y, 290);
    clicked = nullptr;
    root.Drag(*list->GetItem(3), {100, 405 - 200});  // from the item's centre, 200 up
    EXPECT_EQ(clicked, nullptr);
    EXPECT_NEAR(sp->Pos().y, 200, 1);
    // Items below the fold are under the finger now.
    EXPECT_EQ(root.HitTest({100, 225})->Parent()->Parent(), list);

    root.HandlePointer({PointerEvent::Type::Wheel, {100, 300}, -10, 0});
    EXPECT_FLOAT_EQ(sp->Pos().y, 290);  // clamped
    root.HandlePointer({PointerEvent::Type::Wheel, {100, 300}, 20, 0});
    EXPECT_FLOAT_EQ(sp->Pos().y, 0);

    list->ScrollToView(9);
    EXPECT_FLOAT_EQ(sp->Pos().y, 290);
}

TEST_F(Lists, ItemsOutsideTheViewAreNotHitAndResizeToFitShowsThemAll) {
    list->SetNumItems(10);
    EXPECT_FALSE(list->IsAncestorOf(root.HitTest({100, 200 + 550})));  // item 9 is below the clipped view
    list->ResizeToFit();
    EXPECT_FLOAT_EQ(list->Height(), 590);
    EXPECT_FLOAT_EQ(list->GetScrollPane()->MaxPos().y, 0);
    EXPECT_TRUE(list->GetItem(9)->IsAncestorOf(root.HitTest({100, 200 + 550})));
    list->ResizeToFit(3);
    EXPECT_FLOAT_EQ(list->Height(), 170);
}

TEST_F(Lists, FlowLayoutWrapsRows) {
    list->SetSize(450, 300);
    list->SetLayout(ListLayout::FlowHorizontal);
    list->SetColumnGap(20);
    list->SetNumItems(5);
    // Two 200-wide items fit a 450 row.
    EXPECT_EQ(list->GetItem(1)->Position(), (Vec2{220, 0}));
    EXPECT_EQ(list->GetItem(2)->Position(), (Vec2{0, 60}));
    EXPECT_EQ(list->GetItem(4)->Position(), (Vec2{0, 120}));
    list->SetLineItems(3);
    list->Arrange();
    EXPECT_EQ(list->GetItem(2)->Position(), (Vec2{440, 0}));
    // A virtual list lays the same grid out from the indices alone.
    list->SetLineItems(0);
    list->SetVirtual(true);
    EXPECT_EQ(list->GetItem(1)->Position(), (Vec2{220, 0}));
    EXPECT_EQ(list->GetItem(4)->Position(), (Vec2{0, 120}));
    EXPECT_FLOAT_EQ(list->GetScrollPane()->ContentSize().x, 420);
}

// Centred items: one alone sits in the middle, a short row is centred as a whole, a wrapped
// last row is centred on its own, and arranging again does not move them further.
TEST_F(Lists, CentredItemsSitInTheMiddleOfTheirLineAndBlock) {
    list->SetSize(640, 300);  // three 200-wide items with gaps of 20 fill a row
    list->SetLayout(ListLayout::FlowHorizontal);
    list->SetColumnGap(20);
    list->SetAlign(ListAlign::Center, ListAlign::Center);
    struct Case {
        int items;
        std::vector<Vec2> at;
    };
    const Case cases[] = {
        {1, {{220, 125}}},
        {2, {{110, 125}, {330, 125}}},
        {3, {{0, 125}, {220, 125}, {440, 125}}},
        {4, {{0, 95}, {220, 95}, {440, 95}, {220, 155}}},
        {8, {{0, 65}, {220, 65}, {440, 65}, {0, 125}, {220, 125}, {440, 125}, {110, 185}, {330, 185}}},
    };
    for (const Case& c : cases) {
        list->SetNumItems(c.items);
        for (int pass = 0; pass < 2; ++pass) {
            if (pass) list->Arrange();
            for (int i = 0; i < c.items; ++i)
                EXPECT_EQ(list->GetItem(i)->Position(), c.at[static_cast<size_t>(i)]) << c.items << " items, item " << i << ", pass " << pass;
        }
    }
    // Six rows overflow the view: the block starts at the top, the rows stay centred.
    list->SetNumItems(16);
    EXPECT_EQ(list->GetItem(0)->Position(), (Vec2{0, 0}));
    EXPECT_EQ(list->GetItem(15)->Position(), (Vec2{220, 300}));
    // A column centres each item across; a row centres itself down and along.
    list->SetLayout(ListLayout::SingleColumn);
    list->SetNumItems(2);
    EXPECT_EQ(list->GetItem(1)->Position(), (Vec2{220, 155}));
    list->SetLayout(ListLayout::SingleRow);
    list->Arrange();
    list->Arrange();
    EXPECT_EQ(list->GetItem(0)->Position(), (Vec2{110, 125}));
}

// A virtual list scrolled from top to bottom, a step at a time as a drag would: every row shows
// once, in order, each filled for its own index, with only a screenful of items alive.
TEST_F(Lists, VirtualListScrolledEndToEndShowsEveryRowOnceInOrder) {
    list->SetVirtual(true);
    list->SetNumItems(10000);
    ScrollPane* sp = list->GetScrollPane();
    ASSERT_NE(sp, nullptr);
    EXPECT_FLOAT_EQ(sp->ContentSize().y, 10000 * 60.0f - 10);
    std::vector<int> seen;
    size_t most = 0;
    for (float y = 0;; y += 37) {  // not a multiple of a row: rows enter part-way
        sp->SetPosY(y);
        root.Update(0);
        most = std::max(most, static_cast<size_t>(list->NumChildren()));
        const float top = sp->Pos().y, bottom = top + list->Height();
        for (int i = list->FirstMadeIndex(); i < list->FirstMadeIndex() + list->NumChildren(); ++i) {
            GObject* it = list->GetItem(i);
            ASSERT_NE(it, nullptr);
            ASSERT_EQ(list->ItemIndex(*it), i);
            ASSERT_FLOAT_EQ(it->Y(), i * 60.0f);
            ASSERT_EQ(it->Text(), "item " + std::to_string(i));
            if (it->Y() < bottom && it->Y() + it->Height() > top && (seen.empty() || seen.back() < i)) seen.push_back(i);
        }
        if (sp->Pos().y >= sp->MaxPos().y) break;
    }
    ASSERT_EQ(seen.size(), 10000u);
    for (int i = 0; i < 10000; ++i) ASSERT_EQ(seen[i], i);
    EXPECT_LE(most, 12u);  // five rows in view, two more at each edge, one part-way
    EXPECT_EQ(list->GetItem(0), nullptr);  // long gone from the view
}

TEST_F(Lists, VirtualListScrollsToAnIndexKeepsTheSelectionAndReportsIndices) {
    list->SetVirtual(true);
    list->SetSelectionMode(ListSelection::Single);
    list->SetNumItems(500);
    list->SetSelectedIndex(3);
    EXPECT_EQ(list->GetItem(400), nullptr);
    list->ScrollToView(400);
    GObject* far = list->GetItem(400);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->Text(), "item 400");
    EXPECT_FLOAT_EQ(list->GetScrollPane()->Pos().y, 400 * 60.0f + 50 - 300);  // its bottom on the view's
    int clicked = -1;
    list->onClickItem.Add([&](EventContext& e) { clicked = list->ItemIndex(*e.data); });
    ASSERT_TRUE(root.Click(*far));
    EXPECT_EQ(clicked, 400);
    EXPECT_EQ(list->SelectedIndex(), 400);
    // Back at the top, the recycled slot of row 3 is no longer selected, row 400's choice holds.
    list->ScrollToView(0);
    root.Update(0);
    auto* three = dynamic_cast<GButton*>(list->GetItem(3));
    ASSERT_NE(three, nullptr);
    EXPECT_FALSE(three->Selected());
    // Fewer items than the scroll position: the view comes back into range.
    list->ScrollToView(499);
    list->SetNumItems(10);
    EXPECT_FLOAT_EQ(list->GetScrollPane()->Pos().y, 290);
    EXPECT_NE(list->GetItem(9), nullptr);
    EXPECT_EQ(list->SelectedIndex(), -1);
    list->ResizeToFit();
    EXPECT_FLOAT_EQ(list->Height(), 590);
}

}  // namespace
}  // namespace uitest
