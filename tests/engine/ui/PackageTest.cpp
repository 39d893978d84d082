/*
 * Checks how package data becomes live components and how those react afterwards: controller
 * pages, branches, groups, registered classes, faulty content, replaced texts and the JSON dump.
 * Most tests show the "Panel" component of the test package, change one thing and read the
 * children back. The branch, the class registrations and the string table are set through static
 * calls rather than on an object, so a test that needs them sets them before it builds the
 * component.
 */
#include "UiTestSupport.h"
#include "engine/ui/Controller.h"
#include "engine/ui/Dump.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GGroup.h"
#include "engine/ui/GImage.h"
#include "engine/ui/GList.h"
#include "engine/ui/GTextField.h"

namespace uitest {
namespace {

class Packages : public UiTest {
public:
    // The base set-up has to come first, as it prepares the fixture. A fatal failure in SetUp
    // makes the test framework skip the test body, so the tests can use the package without
    // checking it again.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_NE(TestPackage(), nullptr);
    }
};

TEST_F(Packages, ControllerPagesDriveGearsAndTabButtons) {
    auto& panel = Show("t", "Panel");
    Controller* tab = panel.GetController("tab");
    ASSERT_NE(tab, nullptr);
    auto* label = panel.GetChild<GTextField>("label");
    auto* star = panel.GetChild("star");
    auto* tabA = panel.GetChild<GButton>("tabA");
    auto* tabB = panel.GetChild<GButton>("tabB");
    // Stops here if a child is missing or not of the type asked for, because the lines below
    // dereference all four pointers.
    ASSERT_TRUE(label && star && tabA && tabB);
    int changes = 0;
    tab->onChanged.Add([&] { ++changes; });

    EXPECT_EQ(tab->SelectedPage(), "a");
    EXPECT_TRUE(tabA->Selected());
    EXPECT_TRUE(label->Displayed());
    EXPECT_EQ(label->Position(), (Vec2{0, 60}));

    ASSERT_TRUE(root.Click(*tabB));  // a radio button selects its page
    EXPECT_EQ(tab->SelectedPage(), "b");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(tabB->Selected());
    EXPECT_FALSE(tabA->Selected());
    EXPECT_FALSE(label->Displayed());
    // The position follows the page even while the label is hidden on it.
    EXPECT_EQ(label->Position(), (Vec2{100, 100}));
    EXPECT_FLOAT_EQ(star->Alpha(), 0.5f);
    EXPECT_TRUE(star->Grayed());

    tab->SetSelectedPage("a");
    EXPECT_TRUE(tabA->Selected());
    EXPECT_EQ(label->Position(), (Vec2{0, 60}));
    EXPECT_FLOAT_EQ(star->Alpha(), 1);
    EXPECT_FALSE(star->Grayed());

    // A value set from code while a page is shown is what that page shows later.
    label->SetPosition(50, 60);
    // Leaving the page and returning shows that 50,60 replaced the stored 0,60 for page "a";
    // without the round trip the label would merely still be where it was put.
    tab->SetSelectedPage("b");
    tab->SetSelectedPage("a");
    EXPECT_EQ(label->Position(), (Vec2{50, 60}));
    // An unknown page name is ignored: the selection stays and no change is reported.
    tab->SetSelectedPage("no such page");
    EXPECT_EQ(tab->SelectedPage(), "a");
    // One change from the click on tabB and three from the valid page names set in code: a, b, a.
    EXPECT_EQ(changes, 4);
}

TEST_F(Packages, BranchSelectsTheBranchPageOfEveryComponent) {
    UIPackage::SetBranch("en");
    auto& panel = Show("t", "Panel");
    EXPECT_EQ(panel.GetController("branch")->SelectedPage(), "en");
    auto* label = panel.GetChild<GTextField>("label");
    // Variables take effect in the shown text after the flush, which is why it comes before the
    // check.
    label->SetVar("level", "3").FlushVars();
    EXPECT_EQ(label->DisplayedText(), "Level 3");
    UIPackage::SetBranch("default");  // also reaches what is already on the root
    EXPECT_EQ(panel.GetController("branch")->SelectedPage(), "default");
    // The new branch brings another template, and the value 3 set earlier is filled into it
    // without being set again.
    EXPECT_EQ(label->DisplayedText(), "Lv.3");
}

TEST_F(Packages, GroupsHideAndMoveTheirMembers) {
    auto& panel = Show("t", "Panel");
    auto* grp = panel.GetChild<GGroup>("grp");
    auto* member = panel.GetChild("inGroup");
    ASSERT_TRUE(grp && member);
    int removed = 0;
    member->onRemovedFromStage.Add([&] { ++removed; });
    grp->SetVisible(false);
    EXPECT_FALSE(member->Displayed());
    EXPECT_FALSE(member->OnStage());
    EXPECT_EQ(removed, 1);
    // The point lies just inside the member's place at 400,400, so only its being hidden keeps it
    // from being hit.
    EXPECT_NE(root.HitTest({405, 405}), member);
    grp->SetVisible(true);
    grp->UpdateBounds();
    // Moving the group shifts its members by the same difference: 10 px across takes the member
    // from 400 to 410 and leaves its y at 400.
    grp->SetPosition(grp->X() + 10, grp->Y());
    EXPECT_EQ(member->Position(), (Vec2{410, 400}));
    member->onRemovedFromStage.Clear();  // the counter dies with this test
}

// A button subclass that looks up its own child once it is built. The lookup only works if the
// children exist by the time OnConstructed runs, and the counter shows whether that happens once
// per object. The bg pointer is borrowed from the tree and not owned.
struct BoundItem : GButton {
    GImage* bg = nullptr;
    int constructed = 0;
    void OnConstructed() override {
        bg = GetChild<GImage>("bg");
        ++constructed;
    }
};

TEST_F(Packages, RegisteredClassesAreBuiltWhereverTheItemIsUsed) {
    // Registration goes by package and item name and must precede Show, since the class is chosen
    // when an object is created.
    UIObjectFactory::Register<BoundItem>("t", "Item");
    auto& panel = Show("t", "Panel");
    // The cast gives null if the item was built as a plain button, so it tests which class was
    // made.
    auto* tabA = dynamic_cast<BoundItem*>(panel.GetChild("tabA"));
    ASSERT_NE(tabA, nullptr);
    EXPECT_EQ(tabA->constructed, 1);
    EXPECT_EQ(tabA->bg, tabA->GetChild("bg"));
    auto* list = panel.GetChild<GList>("list");
    list->SetNumItems(2);
    EXPECT_NE(dynamic_cast<BoundItem*>(list->GetItem(1)), nullptr);
    // A number in a path picks a list item by index, and the rest of the path is looked up inside
    // that item's path container.
    EXPECT_EQ(panel.GetChildByPath("list/1/title"), list->GetItem(1)->PathContainer()->GetChild("title"));
    EXPECT_EQ(root.FindByPath("Panel/list/1"), list->GetItem(1));
    // The list has two items, so index 7 is out of range and gives null.
    EXPECT_EQ(panel.GetChildByPath("list/7"), nullptr);
    auto byAddress = UIPackage::CreateObjectFromURL("ui://t/Item");
    EXPECT_NE(dynamic_cast<BoundItem*>(byAddress.get()), nullptr);
}

TEST_F(Packages, UnknownItemsAndBadContentGiveNothingOrDefaults) {
    EXPECT_EQ(UIPackage::CreateObject("t", "Nope"), nullptr);
    EXPECT_EQ(UIPackage::CreateObject("nope", "Panel"), nullptr);
    EXPECT_EQ(UIPackage::AddPackage("UI/missing"), nullptr);
    // The file exists but does not parse, which must end in the same null as the missing file
    // above. The path is given to AddPackage without its extension.
    Write("UI/bad.json", "{ not json");
    EXPECT_EQ(UIPackage::AddPackage("UI/bad"), nullptr);
    // Wrong types and unknown references are skipped, the rest is built.
    auto* p = Package("odd", R"({"components": {"C": {"size": "big", "children": [
        {"type": "component", "src": "Missing", "name": "m"},
        {"type": "nonsense", "name": "n"},
        {"type": "text", "name": "t", "text": 5, "fontSize": "x", "xy": [1]},
        {"type": "component", "src": "C", "name": "self"}]}}})");
    ASSERT_NE(p, nullptr);
    // C lists itself as a child, so getting an object back at all shows that the nesting is cut
    // off rather than followed without end.
    auto c = UIPackage::CreateObjectAs<GComponent>("odd", "C");
    ASSERT_NE(c, nullptr);
    // A component whose source is unknown still leaves a child under its name, while a child of an
    // unknown type is left out altogether.
    EXPECT_NE(c->GetChild("m"), nullptr);
    EXPECT_EQ(c->GetChild("n"), nullptr);
    // A number given as text is turned into its string form, and the bad font size and position
    // beside it do not prevent the field from being made.
    EXPECT_EQ(c->GetChild<GTextField>("t")->Text(), "5");
}

TEST_F(Packages, StringSourceReplacesPackageTexts) {
    ASSERT_TRUE(StringSource::LoadXml(R"(<?xml version="1.0" encoding="utf-8"?>
        <resources>
          <string name="t/Panel/label">等级 {level}</string>
          <string name="t/Panel/tabA">甲</string>
          <string name="t/Item/title">項目</string>
        </resources>)"));
    // The keys are package, component and child name. The table is loaded before Show because
    // texts are looked up while the component is being built.
    auto& panel = Show("t", "Panel");
    EXPECT_EQ(panel.GetChild("label")->Text(), "等级 {level}");
    EXPECT_EQ(panel.GetChild("tabA")->Text(), "甲");
    EXPECT_EQ(panel.GetChild("tabB")->Text(), "B");  // no entry: the package's own text
    // The item made on its own takes the entry for its title. In the panel, the text given to each
    // tab wins over that entry.
    auto item = UIPackage::CreateObject("t", "Item");
    EXPECT_EQ(item->Text(), "項目");

    Write("Language/xx.xml", "<resources><string name=\"t/Panel/tabA\">Alpha</string></resources>");
    ASSERT_TRUE(StringSource::Load("xx"));
    EXPECT_EQ(*StringSource::Get("t/Panel/tabA"), "Alpha");
    EXPECT_FALSE(StringSource::Load("missing"));
    // A failed load also empties the table, so the entry from "xx" does not linger.
    EXPECT_EQ(StringSource::Get("t/Panel/tabA"), nullptr);
}

TEST_F(Packages, DumpDescribesTheTree) {
    auto& panel = Show("t", "Panel");
    auto* list = panel.GetChild<GList>("list");
    list->SetItemRenderer([](int i, GObject& item) { item.SetText("row " + std::to_string(i)); });
    list->SetNumItems(2);
    panel.GetChild("tabB")->SetGrayed(true);
    // The result is a snapshot, so the list and the grey state have to be set before this call.
    auto j = DumpNode(panel);
    EXPECT_EQ(j["name"], "Panel");
    EXPECT_EQ(j["kind"], "component");
    EXPECT_EQ(j["controllers"]["tab"], "a");
    EXPECT_EQ(j["controllers"]["branch"], "default");
    // Returns a copy of the entry, or a null value when no child has the name, so that a wrong
    // name fails the comparison instead of crashing.
    auto child = [&](const std::string& name) {
        for (auto& c : j["children"])
            if (c["name"] == name) return c;
        return nlohmann::ordered_json();
    };
    EXPECT_EQ(child("tabA")["kind"], "button");
    EXPECT_EQ(child("tabA")["text"], "A");
    EXPECT_EQ(child("tabB")["grayed"], true);
    EXPECT_EQ(child("label")["text"], "Lv.{level}");
    auto l = child("list");
    // List items are dumped under "items" and not under "children". The size is asserted first
    // because the next line indexes the array.
    ASSERT_EQ(l["items"].size(), 2u);
    EXPECT_EQ(l["items"][1]["text"], "row 1");
    EXPECT_TRUE(l["children"].empty());
    std::vector<std::string> keys;
    // Kept in a variable because items() refers to the object it is called on, and a temporary
    // could be gone before the loop runs.
    auto star = child("star");
    for (auto& [k, v] : star.items()) keys.push_back(k);
    // The order of the keys is compared too, which works because ordered_json keeps them in the
    // order of insertion.
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "kind", "visible", "text", "icon", "grayed", "drawnGrey", "color",
                                              "controllers", "children"}));
    EXPECT_EQ(child("tabB")["drawnGrey"], true) << "greyed is drawn grey too";
}

}  // namespace
}  // namespace uitest
