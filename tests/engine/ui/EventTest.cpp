/*
 * Exercises the event side of the UI objects: clicks, drags, stage changes, typed text and slider
 * moves. A test builds a small tree under the fixture's root, attaches handlers that count or log
 * into locals, feeds in synthetic input and then compares the locals and the object state.
 * AddChild takes ownership through the moved unique_ptr, so the tests go on with the reference it
 * returns. Handlers hold locals by reference, so they must not run after their test ends.
 */
#include "UiTestSupport.h"
#include "engine/ui/GButton.h"
#include "engine/ui/GGraph.h"
#include "engine/ui/GSlider.h"
#include "engine/ui/GTextInput.h"

namespace uitest {
namespace {

// The two methods differ in signature, one with no argument and one with the context, and have
// separate counters, so a single object shows that both delegate shapes can sit on one event.
struct Listener {
    int a = 0, b = 0;
    void OnA() { ++a; }
    void OnB(EventContext&) { ++b; }
};

// The caller owns the result until it moves it into AddChild. The rectangle is in the parent's
// coordinates.
std::unique_ptr<GGraph> Box(const char* name, Rect r) {
    auto g = std::make_unique<GGraph>();
    g->SetName(name);
    g->SetPosition(r.x, r.y);
    g->SetSize(r.w, r.h);
    return g;
}

using Events = UiTest;

TEST_F(Events, ClickHandlersAddSetAndRemoveByDelegateOrHandle) {
    GObject& box = root.AddChild(Box("box", {0, 0, 100, 100}));
    Listener l;
    int fn = 0;
    // Two lambdas cannot be compared, so the handle is kept as the means of removing this handler
    // later.
    auto h = box.onClick.Add([&] { ++fn; });
    box.onClick.Add(Delegate<>(&l, &Listener::OnA));
    box.onClick.Add(Delegate<>(&l, &Listener::OnA));  // the same delegate once only
    box.onClick.Add(Delegate<EventContext&>(&l, &Listener::OnB));
    root.Click(box);
    EXPECT_EQ(fn, 1);
    EXPECT_EQ(l.a, 1);
    EXPECT_EQ(l.b, 1);

    box.onClick.Remove(Delegate<>(&l, &Listener::OnA));  // a delegate built afresh finds it
    box.onClick.Remove(h);
    root.Click(box);
    EXPECT_EQ(fn, 1);
    EXPECT_EQ(l.a, 1);
    // OnB was not removed, so this second click takes it from 1 to 2 while the other two counters
    // stand still.
    EXPECT_EQ(l.b, 2);

    // Set drops what was there before adding: OnB goes too, which leaves a count of 1 and l.b
    // still at 2 after the next click.
    box.onClick.Set(Delegate<>(&l, &Listener::OnA));
    EXPECT_EQ(box.onClick.Count(), 1u);
    root.Click(box);
    EXPECT_EQ(l.a, 2);
    EXPECT_EQ(l.b, 2);
}

TEST_F(Events, ClicksBubbleToParentsUntilStopped) {
    auto parent = std::make_unique<GComponent>();
    parent->SetSize(200, 200);
    GObject& child = parent->AddChild(Box("child", {0, 0, 50, 50}));
    // AddChild returns a GObject reference, hence the cast back. The component itself stays in
    // place on the heap when its unique_ptr is moved, so the earlier child reference remains
    // valid.
    GComponent& p = static_cast<GComponent&>(root.AddChild(std::move(parent)));
    std::vector<std::string> order;
    child.onClick.Add([&](EventContext& e) {
        order.push_back("child");
        // The initiator is the object the click began on; the sender, checked in the parent's
        // handler, is the object whose handler is running.
        EXPECT_EQ(e.initiator, &child);
    });
    p.onClick.Add([&](EventContext& e) {
        order.push_back("parent");
        EXPECT_EQ(e.sender, &p);
    });
    root.Click(child);
    EXPECT_EQ(order, (std::vector<std::string>{"child", "parent"}));
    // Set also throws out the logging handler, so the child no longer writes to order. An empty
    // order then proves that the parent was not reached.
    child.onClick.Set([&](EventContext& e) { e.StopPropagation(); });
    order.clear();
    root.Click(child);
    EXPECT_TRUE(order.empty());
    // Down on one object and up on another clicks only what holds both.
    Tap({10, 10});
    order.clear();
    // The press at 10,10 is inside both the 50 by 50 child and the 200 by 200 parent, but the
    // release at 150,150 is inside the parent alone. The child's handler, which would stop the
    // event, therefore does not run and the parent is clicked.
    Pointer(PointerEvent::Type::Down, {10, 10});
    Pointer(PointerEvent::Type::Up, {150, 150});
    EXPECT_EQ(order, (std::vector<std::string>{"parent"}));
}

TEST_F(Events, APressOfAButtonIsHeardOnceWhereverTheFingerLands) {
    auto outer = std::make_unique<GButton>();
    outer->SetSize(200, 200);
    auto inner = std::make_unique<GButton>();  // a button inside a button (a list row's own)
    inner->SetSize(100, 100);
    // A click on the face passes two buttons on its way up, so a hook called per button on the
    // path would count 2.
    GObject& face = inner->AddChild(Box("face", {0, 0, 50, 50}));
    GButton& in = static_cast<GButton&>(outer->AddChild(std::move(inner)));
    GButton& out = static_cast<GButton&>(root.AddChild(std::move(outer)));
    GObject& plain = root.AddChild(Box("plain", {300, 300, 50, 50}));
    int presses = 0;
    GButton::SetPressHook([&] { ++presses; });
    // The casts give the braced list one element type, GObject*, which a range-for over such a
    // list needs.
    for (GObject* target : {&face, static_cast<GObject*>(&in), static_cast<GObject*>(&out)}) {
        presses = 0;
        root.Click(*target);
        EXPECT_EQ(presses, 1) << target->Name();
    }
    presses = 0;
    root.Click(plain);
    EXPECT_EQ(presses, 0);
    // The hook is set on the class, not on an object, and captures a local by reference. Left in
    // place it would outlive this test and write to a dead variable.
    GButton::SetPressHook(nullptr);
    root.Click(face);
    EXPECT_EQ(presses, 0);
}

TEST_F(Events, AHandlerMayDisposeItsOwnObject) {
    auto panel = std::make_unique<GComponent>();
    panel->SetSize(300, 300);
    GObject& btn = panel->AddChild(Box("close", {0, 0, 50, 50}));
    GComponent& p = static_cast<GComponent&>(root.AddChild(std::move(panel)));
    // The weak reference can be asked whether the panel still exists once p itself may no longer
    // be touched.
    WeakRef alive(&p);
    int parentClicks = 0;
    // This disposes of the panel, and the button in it, while the button's own click is still
    // being delivered, so the dispatch has to survive losing its object.
    btn.onClick.Add([&] { p.Dispose(); });
    p.onClick.Add([&] { ++parentClicks; });
    root.Click(btn);
    EXPECT_FALSE(alive);
    EXPECT_EQ(root.Stage().NumChildren(), 0);
}

TEST_F(Events, DraggingFollowsTheFingerAndReportsStartMoveEnd) {
    GObject& box = root.AddChild(Box("box", {100, 100, 100, 100}));
    box.SetDraggable(true);
    std::vector<std::string> seen;
    int clicks = 0;
    box.onDragStart.Add([&] { seen.push_back("start"); });
    box.onDragMove.Add([&] { seen.push_back("move"); });
    box.onDragEnd.Add([&](EventContext& e) {
        seen.push_back("end");
        EXPECT_EQ(e.pos, (Vec2{190, 170}));
    });
    box.onClick.Add([&] { ++clicks; });
    Pointer(PointerEvent::Type::Down, {150, 150});
    Pointer(PointerEvent::Type::Move, {155, 150});  // within the threshold
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(box.Position(), (Vec2{100, 100}));
    // The move is now 20 px from the press, so the drag begins. The full distance counts, with no
    // deduction for the threshold: 100 + 20 = 120.
    Pointer(PointerEvent::Type::Move, {170, 150});
    EXPECT_TRUE(box.Dragging());
    EXPECT_EQ(box.Position(), (Vec2{120, 100}));  // the object keeps its place under the finger
    Pointer(PointerEvent::Type::Move, {190, 170});
    Pointer(PointerEvent::Type::Up, {190, 170});
    EXPECT_EQ(box.Position(), (Vec2{140, 120}));
    // The pointer move that starts the drag reports both start and move, the next one adds the
    // second move, and the 5 px move before them reported nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"start", "move", "move", "end"}));
    // The release lands on the box, yet a touch that became a drag does not click.
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(box.Dragging());
}

TEST_F(Events, ADragStartCanHandTheTouchToAnotherObject) {
    GObject& slot = root.AddChild(Box("slot", {0, 0, 100, 100}));
    GObject& ghost = root.AddChild(Box("ghost", {500, 500, 100, 100}));
    slot.SetDraggable(true);
    ghost.SetVisible(false);
    int slotEnds = 0, ghostEnds = 0;
    slot.onDragStart.Add([&](EventContext& e) {
        e.PreventDefault();  // the slot itself never moves
        ghost.SetVisible(true);
        ghost.SetDraggable(true);
        ghost.StartDrag(e.touchId);
        // Placing the ghost after StartDrag sets where the drag goes on from. The handover happens
        // with the finger at 70,50 and the ghost at 0,0; the finger ends at 250,70, so the ghost
        // ends at 180,20.
        ghost.SetPosition(slot.Position());
    });
    slot.onDragEnd.Add([&] { ++slotEnds; });
    ghost.onDragEnd.Add([&](EventContext& e) {
        ++ghostEnds;
        // The position of the touch can still be looked up by its id while the end of the drag is
        // being reported.
        EXPECT_EQ(root.PointerPos(e.touchId), (Vec2{250, 70}));
    });
    // An explicit touch id makes sure the handler passes on the id from the event.
    Pointer(PointerEvent::Type::Down, {50, 50}, 3);
    Pointer(PointerEvent::Type::Move, {70, 50}, 3);
    Pointer(PointerEvent::Type::Move, {250, 70}, 3);
    Pointer(PointerEvent::Type::Up, {250, 70}, 3);
    EXPECT_EQ(slot.Position(), (Vec2{0, 0}));
    EXPECT_EQ(ghost.Position(), (Vec2{180, 20}));
    EXPECT_EQ(slotEnds, 0);
    EXPECT_EQ(ghostEnds, 1);
}

TEST_F(Events, StageEventsFollowAddingRemovingAndShowing) {
    auto c = std::make_unique<GComponent>();
    GObject& inner = c->AddChild(Box("inner", {0, 0, 10, 10}));
    int added = 0, removed = 0;
    inner.onAddedToStage.Add([&] { ++added; });
    inner.onRemovedFromStage.Add([&] { ++removed; });
    // Taken before the move below, which leaves c empty.
    GComponent* raw = c.get();
    EXPECT_FALSE(inner.OnStage());
    root.AddChild(std::move(c));
    EXPECT_EQ(added, 1);
    raw->SetVisible(false);
    // Hiding an ancestor counts as leaving the stage, and the event reaches the objects inside it,
    // not just the one hidden.
    EXPECT_EQ(removed, 1);
    raw->SetVisible(true);
    EXPECT_EQ(added, 2);
    // Removal hands ownership back. The result must be kept, since dropping it would destroy inner
    // before the last check reads it.
    auto back = raw->RemoveFromParent();
    EXPECT_EQ(removed, 2);
    EXPECT_FALSE(inner.OnStage());
}

TEST_F(Events, TextInputTakesTypedTextWhenFocused) {
    auto in = std::make_unique<GTextInput>();
    in->SetSize(300, 40);
    in->SetMaxLength(8);
    GTextInput& input = static_cast<GTextInput&>(root.AddChild(std::move(in)));
    int changes = 0, submits = 0;
    input.onChanged.Add([&] { ++changes; });
    input.onSubmit.Add([&] { ++submits; });
    root.HandleTextInput("lost");  // not focused yet
    EXPECT_EQ(input.Text(), "");
    root.Click(input);
    EXPECT_TRUE(root.WantsTextInput());
    root.HandleTextInput("Trần");
    root.HandleTextInput(" Ph");
    EXPECT_EQ(input.Text(), "Trần Ph");
    root.HandleKey(Key::Backspace);
    root.HandleKey(Key::Left);
    root.HandleTextInput("X");
    EXPECT_EQ(input.Text(), "Trần XP");
    // The text holds seven characters, so one more fits: the input is cut to "o" and goes in at
    // the caret, before the P. The limit counts characters, not bytes; the accented letter takes
    // several bytes in UTF-8.
    root.HandleTextInput("overflowing");
    EXPECT_EQ(input.Text(), "Trần XoP");  // eight characters at most
    root.HandleKey(Key::Enter);
    EXPECT_EQ(submits, 1);
    // The five are two insertions, the backspace, the X and the shortened insertion. Moving the
    // caret, pressing Enter and typing without focus do not count.
    EXPECT_EQ(changes, 5);
    Tap({600, 1000});  // a tap elsewhere takes the focus away
    EXPECT_FALSE(root.WantsTextInput());
}

TEST_F(Events, SliderFollowsTheFingerAndReportsChanges) {
    ASSERT_NE(TestPackage(), nullptr);
    auto& slider = Show<GSlider>("t", "Slider");
    int changes = 0;
    slider.onChanged.Add([&] { ++changes; });
    Tap({300, 20});  // a tap on the bar jumps there
    EXPECT_DOUBLE_EQ(slider.Value(), 75);
    EXPECT_EQ(changes, 1);
    GObject* g = slider.GetChild("grip");
    // X() is the grip's left edge, and 20 px further is the point that marks the value. The checks
    // agree on 4 px per unit: 75 at 300, 25 at 100 and 60 at 240.
    EXPECT_FLOAT_EQ(g->X() + 20, 300);
    root.Drag(*g, {100, 20});  // the grip keeps its offset under the finger
    EXPECT_DOUBLE_EQ(slider.Value(), 25);
    // A drag may report several times along the way, so the exact number is left open.
    EXPECT_GT(changes, 1);
    int before = changes;
    slider.SetValue(60);  // code changes are not reported, but move the grip
    EXPECT_EQ(changes, before);
    EXPECT_FLOAT_EQ(g->X() + 20, 240);
}

}  // namespace
}  // namespace uitest
